#pragma once

#include <cstdint>
#include <vector>

#include "velmobtn/colour.hpp"
#include "velmobtn/pixel_grid.hpp"
#include "velmobtn/pixel_rect.hpp"

namespace velmobtn {

// The icon box's visible region as one rectangle per horizontal run of pixels that differ from the
// mask colour, row by row, left to right. The comparison is with the stored value as it is: a
// system-colour mask never equals a pixel. No rectangles means no region (the whole box shows).
std::vector<PixelRect> regionFromMask(const PixelGrid& box, OleColour maskColour);

// Turns every pixel of a disabled button's icon to its grey (grayOf), mask pixels included; they
// stay hidden by the region computed from the coloured picture.
void grayIcon(PixelGrid& box);

} // namespace velmobtn
