#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pulvane::cli {

// The arguments after the program name in UTF-8. On Windows they are read from the UTF-16
// command line, so that paths outside the ANSI code page (Chinese folder names on a Western
// system, for instance) arrive whole.
std::vector<std::string> readProgramArguments(int argc, char** argv);

// A path from UTF-8 text, whatever the platform's narrow encoding.
std::filesystem::path pathFromUtf8(const std::string& text);

} // namespace pulvane::cli
