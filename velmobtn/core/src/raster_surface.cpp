#include "velmobtn/raster_surface.hpp"

#include <algorithm>
#include <utility>

#include "support/error.hpp"

namespace velmobtn {

RasterSurface::RasterSurface(std::int32_t width, std::int32_t height,
                             SystemColourLookup lookupSystemColour, std::uint32_t backColour)
    : image_(width, height, backColour), lookupSystemColour_(std::move(lookupSystemColour)),
      backColour_(backColour) {}

void RasterSurface::erase() {
    std::ranges::fill(image_.pixels, backColour_);
    captions_.clear();
}

void RasterSurface::clear() {
    erase();
}

void RasterSurface::setBackColour(std::uint32_t colour) {
    if (colour == backColour_) {
        return;
    }
    backColour_ = colour;
    erase();
}

void RasterSurface::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::uint32_t colour) {
    if (x1 != x2 && y1 != y2) {
        throw support::Error(support::ErrorKind::InvalidArgument,
                             "the raster surface draws only horizontal and vertical lines");
    }
    const std::int32_t stepX = (x2 > x1) - (x2 < x1);
    const std::int32_t stepY = (y2 > y1) - (y2 < y1);
    for (std::int32_t x = x1, y = y1; x != x2 || y != y2; x += stepX, y += stepY) {
        setPixel(x, y, colour);
    }
}

void RasterSurface::setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < image_.width && y < image_.height) {
        image_.at(x, y) = colour;
    }
}

void RasterSurface::setForeColour(OleColour colour) {
    foreColour_ = colour;
    deviceTextColour_ = translateColor(colour, lookupSystemColour_);
}

void RasterSurface::setDeviceTextColour(std::uint32_t colour) {
    deviceTextColour_ = colour;
}

void RasterSurface::drawCaption(std::u16string_view caption, TextRect rect, std::uint32_t format) {
    captions_.push_back({std::u16string(caption), rect, format, deviceTextColour_});
}

} // namespace velmobtn
