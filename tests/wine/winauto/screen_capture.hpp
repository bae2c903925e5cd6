#pragma once

#include "png_writer.hpp"

#include <windows.h>

namespace winauto {

// What the screen shows inside a window's rectangle (frame and caption included), as the user
// sees it: overlapping windows show too.
RgbImage captureWindow(HWND window);

} // namespace winauto
