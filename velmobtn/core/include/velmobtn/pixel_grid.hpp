#pragma once

#include <cstdint>
#include <vector>

namespace velmobtn {

// A picture's pixels as 0x00BBGGRR values, row by row from the top-left corner.
struct PixelGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    PixelGrid() = default;
    PixelGrid(std::int32_t gridWidth, std::int32_t gridHeight, std::uint32_t fill)
        : width(gridWidth), height(gridHeight),
          pixels(static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight), fill) {
    }

    std::uint32_t& at(std::int32_t x, std::int32_t y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace velmobtn
