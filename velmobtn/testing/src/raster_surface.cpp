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
    // Fill the top row, then copy it down: row copies run at memory speed, where a fill of an
    // image of unknown size is left as a plain loop by the optimiser.
    captions_.clear();
    if (image_.pixels.empty()) {
        return;
    }
    const auto rowLength = static_cast<std::size_t>(image_.width);
    const std::uint32_t colour = backColour_;
    std::fill_n(image_.pixels.begin(), rowLength, colour);
    for (auto row = image_.pixels.begin() + static_cast<std::ptrdiff_t>(rowLength);
         row != image_.pixels.end(); row += static_cast<std::ptrdiff_t>(rowLength)) {
        std::copy_n(image_.pixels.begin(), rowLength, row);
    }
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
    // The pixels from the start up to, not including, the end point, whichever way the line runs.
    const auto coveredSpan = [](std::int64_t from, std::int64_t to, std::int32_t size) {
        const std::int64_t first = to > from ? from : to + 1;
        const std::int64_t last = to > from ? to - 1 : from;
        return std::pair{std::max<std::int64_t>(first, 0), std::min<std::int64_t>(last, size - 1)};
    };
    if (y1 == y2) {
        if (x1 == x2 || y1 < 0 || y1 >= image_.height) {
            return;
        }
        const auto [first, last] = coveredSpan(x1, x2, image_.width);
        for (std::int64_t x = first; x <= last; ++x) {
            image_.at(static_cast<std::int32_t>(x), y1) = colour;
        }
        return;
    }
    if (x1 < 0 || x1 >= image_.width) {
        return;
    }
    const auto [first, last] = coveredSpan(y1, y2, image_.height);
    for (std::int64_t y = first; y <= last; ++y) {
        image_.at(x1, static_cast<std::int32_t>(y)) = colour;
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

void RasterSurface::drawCaption(std::u16string_view caption, PixelRect rect) {
    captions_.push_back({std::u16string(caption), rect, deviceTextColour_});
}

} // namespace velmobtn
