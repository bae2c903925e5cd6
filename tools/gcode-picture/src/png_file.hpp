#pragma once

#include "move_drawing.hpp"

#include <filesystem>

namespace gcode_picture {

// Writes the picture as an 8-bit RGB PNG; fails with a file error that names the file.
void writePng(const Picture& picture, const std::filesystem::path& file);

} // namespace gcode_picture
