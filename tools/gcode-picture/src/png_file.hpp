#pragma once

#include "move_drawing.hpp"

#include <filesystem>
#include <string>

namespace gcode_picture {

// The picture as the bytes of an 8-bit RGB PNG file.
std::string encodePng(const Picture& picture);

// Writes the picture as an 8-bit RGB PNG; fails with a file error that names the file.
void writePng(const Picture& picture, const std::filesystem::path& file);

} // namespace gcode_picture
