#pragma once

#include "glyphmill/generate_result.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace glyphmill {

// The program as it is stored: CR LF after every line.
std::string joinProgramLines(const std::vector<std::string>& lines);

// Writes a complete program to the file, or to standard output for "-", and turns any failure into
// the command's failure. A file is replaced whole or not at all (support::FileReplacement), so a
// failure (or a result that is not Written) leaves an existing file as it was; a read-only file is
// kept too.
GenerateResult saveProgram(GenerateResult result, const std::filesystem::path& outputFile);

} // namespace glyphmill
