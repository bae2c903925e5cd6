#pragma once

#include "tool_moves.hpp"

#include <cstdint>
#include <vector>

namespace gcode_picture {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBackground{255, 255, 255};
inline constexpr Colour kEngraving{20, 40, 110};
inline constexpr Colour kTravel{225, 70, 60};
inline constexpr Colour kRapid{40, 150, 70};
inline constexpr Colour kDivider{200, 200, 200};

// An RGB picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Draws the moves as seen from above into a square picture of size pixels, fitted with a margin and
// with Y pointing up: rapid moves as thin dashed lines in their own colour, feed moves above the
// work as thin dashed lines, engraving moves as thick solid lines on top of them (a move that
// engraves on the spot, such as a plunge, as a dot).
Picture drawToolMoves(const std::vector<ToolMove>& moves, int size);

// The same moves seen from the side (from -Y): X across at the scale and place of the view from
// above of the same size, Z up, stretched to fill the height, so the depths of the layers show.
Picture drawSideView(const std::vector<ToolMove>& moves, int size, int height);

// One picture above the other, with a divider line between them.
Picture stackPictures(const Picture& top, const Picture& bottom);

} // namespace gcode_picture
