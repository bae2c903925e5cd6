#pragma once

#include <cstdint>

namespace velmobtn {

// Where the icon box goes: in single-precision surface pixels, as the box's position properties
// take them (rounding to whole pixels is the window system's).
struct IconBoxPlacement {
    float left = 0.0F;
    float top = 0.0F;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A shown icon: the box is one pixel wider and higher than the picture, so its last column and
// row show the mask colour; it sits 9 pixels from the left edge, centred vertically.
IconBoxPlacement placeIconBox(std::int32_t pictureWidth, std::int32_t pictureHeight,
                              float clientHeight);

// No icon: the box keeps its size and moves out of sight above and left of the control.
IconBoxPlacement hideIconBox(std::int32_t boxWidth, std::int32_t boxHeight);

} // namespace velmobtn
