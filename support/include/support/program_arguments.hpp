#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the command-line programs read of their process, the same on every platform.
namespace support {

// The arguments after the program's name, as UTF-8. On Windows they are read from the UTF-16
// command line, so that paths outside the ANSI code page (Chinese folder names on a Western
// system, for instance) arrive whole; an argument holding a lone surrogate, which has no UTF-8
// form, arrives as a byte that is not UTF-8, for the options to refuse, not as a substitute.
std::vector<std::string> readProgramArguments(int argc, char** argv);

// A path from UTF-8 text, whatever the platform's narrow encoding.
std::filesystem::path pathFromUtf8(std::string_view text);

} // namespace support
