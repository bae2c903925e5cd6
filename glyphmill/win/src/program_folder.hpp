#pragma once

#include <filesystem>

namespace glyphmill::win {

// The folder that holds the running executable: the font is read from it and output.nc written
// to it.
std::filesystem::path findProgramFolder();

} // namespace glyphmill::win
