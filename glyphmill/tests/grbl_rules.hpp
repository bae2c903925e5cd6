#pragma once

#include <string>
#include <vector>

// What GRBL 1.1's parser stops a program at, read by our own small reader: a line longer than
// 80 characters, a line number above 9,999,999, a word GRBL does not know (of those our programs
// may hold), a G1/G2/G3 motion before any feed rate (F on the same line counts). One sentence per
// violation; empty when GRBL takes the program.
std::vector<std::string> checkGrblRules(const std::string& program);
