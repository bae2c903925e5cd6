#pragma once

#include <cstdint>
#include <string_view>

#include "velmobtn/colour.hpp"
#include "velmobtn/pixel_rect.hpp"

namespace velmobtn {

// What the painter needs of the control's persistent drawing surface. Sizes are the client area in
// pixels. Any operation may fail by throwing; the painter skips that step and goes on.
class FaceSurface {
  public:
    virtual ~FaceSurface() = default;

    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;

    // Erases everything drawn: the whole surface shows the background colour.
    virtual void clear() = 0;
    // A colour different from the current one repaints the whole surface in it at once, erasing
    // what was drawn; the colour it already has changes nothing.
    virtual void setBackColour(std::uint32_t colour) = 0;
    // One pixel wide, solid, from the start towards the end point; the end point is not painted.
    virtual void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint32_t colour) = 0;
    virtual void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) = 0;
    // The surface's own text colour, used by the next caption; it resolves system colours itself.
    virtual void setForeColour(OleColour colour) = 0;
    // Sets the device context's text colour directly, leaving the surface's own text colour as
    // it was (SetTextColor).
    virtual void setDeviceTextColour(std::uint32_t colour) = 0;
    // Draws the whole caption centred on one line in the rectangle, tabs expanded and "&" marking
    // the access key, with the device context's font and text colour and a transparent background.
    virtual void drawCaption(std::u16string_view caption, PixelRect rect) = 0;
};

} // namespace velmobtn
