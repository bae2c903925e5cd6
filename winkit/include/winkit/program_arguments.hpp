#pragma once

#include <string>
#include <vector>

namespace winkit {

// The program's command-line arguments (without the program's name) as UTF-8, read from the
// UTF-16 command line, so that paths and texts in any script arrive whole. An argument that has
// no UTF-8 form (a lone surrogate) arrives as the single byte 0xFF, which no UTF-8 reader takes,
// rather than as a substitute character.
std::vector<std::string> readUtf8Arguments();

} // namespace winkit
