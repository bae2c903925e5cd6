#pragma once

#include "winkit/memory_bitmap.hpp"

#include <windows.h>

namespace glyphmill::win {

constexpr int kSplashPictureWidth = 500;
constexpr int kSplashPictureHeight = 427;

// Draws the splash's background picture: an engraving tool path of the character 中 over a
// machine-bed grid, with the program's name, into the image (made the picture's size).
void drawSplashPicture(winkit::MemoryBitmap& picture);

} // namespace glyphmill::win
