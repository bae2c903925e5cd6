#include "move_drawing.hpp"

#include <algorithm>
#include <cmath>

namespace gcode_picture {
namespace {

constexpr double kMarginShare = 0.08;
constexpr double kDashOn = 8;  // pixels
constexpr double kDashOff = 6; // pixels
constexpr double kStep = 0.5;  // pixels between brush stamps along a line

// Maps program coordinates onto the picture: uniform scale, centred, Y flipped.
class Fitting {
  public:
    Fitting(const std::vector<ToolMove>& moves, int size) {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool first = true;
        for (const ToolMove& move : moves) {
            for (const Position& p : {move.from, move.to}) {
                minX = first ? p.x : std::min(minX, p.x);
                maxX = first ? p.x : std::max(maxX, p.x);
                minY = first ? p.y : std::min(minY, p.y);
                maxY = first ? p.y : std::max(maxY, p.y);
                first = false;
            }
        }
        const double room = size * (1 - 2 * kMarginShare);
        const double extent = std::max({maxX - minX, maxY - minY, 1e-9});
        scale_ = room / extent;
        centreX_ = (minX + maxX) / 2;
        centreY_ = (minY + maxY) / 2;
        half_ = size / 2.0;
    }

    Position toPixels(const Position& p) const {
        return {half_ + (p.x - centreX_) * scale_, half_ - (p.y - centreY_) * scale_};
    }

  private:
    double scale_ = 1;
    double centreX_ = 0;
    double centreY_ = 0;
    double half_ = 0;
};

void stamp(Picture& picture, const Position& centre, double radius, Colour colour) {
    const int left = static_cast<int>(std::floor(centre.x - radius));
    const int right = static_cast<int>(std::ceil(centre.x + radius));
    const int top = static_cast<int>(std::floor(centre.y - radius));
    const int bottom = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = std::max(top, 0); y <= std::min(bottom, picture.height - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, picture.width - 1); ++x) {
            const double dx = x + 0.5 - centre.x;
            const double dy = y + 0.5 - centre.y;
            if (dx * dx + dy * dy <= radius * radius) {
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
            }
        }
    }
}

// Stamps the brush along a line; dashed lines leave gaps measured from the line's start.
void drawLine(Picture& picture, const Position& from, const Position& to, double radius,
              Colour colour, bool dashed) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const int steps = static_cast<int>(std::ceil(length / kStep));
    for (int i = 0; i <= steps; ++i) {
        const double along = steps == 0 ? 0 : length * i / steps;
        if (dashed && std::fmod(along, kDashOn + kDashOff) >= kDashOn) {
            continue;
        }
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        stamp(picture, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, radius,
              colour);
    }
}

} // namespace

Picture drawToolMoves(const std::vector<ToolMove>& moves, int size) {
    Picture picture{size, size,
                    std::vector<Colour>(static_cast<std::size_t>(size) * size, kBackground)};
    const Fitting fitting(moves, size);
    const double engravingRadius = std::max(1.5, size / 160.0);
    const double travelRadius = std::max(0.6, size / 800.0);
    for (const bool engraving : {false, true}) {
        for (const ToolMove& move : moves) {
            if (move.engraving == engraving) {
                drawLine(picture, fitting.toPixels(move.from), fitting.toPixels(move.to),
                         engraving ? engravingRadius : travelRadius,
                         engraving ? kEngraving : kTravel, !engraving);
            }
        }
    }
    return picture;
}

} // namespace gcode_picture
