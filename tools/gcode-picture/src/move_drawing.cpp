#include "move_drawing.hpp"

#include <algorithm>
#include <cmath>

namespace gcode_picture {
namespace {

constexpr double kMarginShare = 0.08;
constexpr double kDashOn = 8;  // pixels
constexpr double kDashOff = 6; // pixels
constexpr double kStep = 0.5;  // pixels between brush stamps along a line

struct Extent {
    double low = 0;
    double high = 0;
};

// The extents of the moves along X, Y and Z.
struct Extents {
    Extent x, y, z;

    explicit Extents(const std::vector<ToolMove>& moves) {
        bool first = true;
        const auto widen = [&first](Extent& e, double v) {
            e.low = first ? v : std::min(e.low, v);
            e.high = first ? v : std::max(e.high, v);
        };
        for (const ToolMove& move : moves) {
            for (const Position& p : {move.from, move.to}) {
                widen(x, p.x);
                widen(y, p.y);
                widen(z, p.z);
                first = false;
            }
        }
    }
};

double lengthOf(const Extent& e) {
    return std::max(e.high - e.low, 1e-9);
}

// Maps program coordinates onto the picture: centred, the vertical axis pointing up.
class Fitting {
  public:
    // The view from above: one scale for both axes, the larger extent filling the room.
    Fitting(const Extents& extents, int size) {
        const double room = size * (1 - 2 * kMarginShare);
        scaleAcross_ = room / std::max(lengthOf(extents.x), lengthOf(extents.y));
        scaleUp_ = scaleAcross_;
        centreAcross_ = (extents.x.low + extents.x.high) / 2;
        centreUp_ = (extents.y.low + extents.y.high) / 2;
        halfWidth_ = size / 2.0;
        halfHeight_ = size / 2.0;
    }

    // The view from the side: across as from above, Z stretched to fill the height.
    Fitting(const Extents& extents, int size, int height) : Fitting(extents, size) {
        scaleUp_ = height * (1 - 2 * kMarginShare) / lengthOf(extents.z);
        centreUp_ = (extents.z.low + extents.z.high) / 2;
        halfHeight_ = height / 2.0;
    }

    Position toPixels(double across, double up) const {
        return {halfWidth_ + (across - centreAcross_) * scaleAcross_,
                halfHeight_ - (up - centreUp_) * scaleUp_, 0};
    }

  private:
    double scaleAcross_ = 1;
    double scaleUp_ = 1;
    double centreAcross_ = 0;
    double centreUp_ = 0;
    double halfWidth_ = 0;
    double halfHeight_ = 0;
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

// Draws every move through project (a move's end to picture pixels): rapid and lifted moves
// first, engraving on top.
template <typename Project>
void drawMoves(Picture& picture, const std::vector<ToolMove>& moves, double engravingRadius,
               Project project) {
    const double travelRadius = std::max(0.6, picture.width / 800.0);
    for (const bool engraving : {false, true}) {
        for (const ToolMove& move : moves) {
            if (move.engraving == engraving) {
                const Colour colour = engraving ? kEngraving : move.rapid ? kRapid : kTravel;
                drawLine(picture, project(move.from), project(move.to),
                         engraving ? engravingRadius : travelRadius, colour, !engraving);
            }
        }
    }
}

Picture blankPicture(int width, int height) {
    return {width, height,
            std::vector<Colour>(static_cast<std::size_t>(width) * height, kBackground)};
}

} // namespace

Picture drawToolMoves(const std::vector<ToolMove>& moves, int size) {
    Picture picture = blankPicture(size, size);
    const Fitting fitting(Extents(moves), size);
    drawMoves(picture, moves, std::max(1.5, size / 160.0),
              [&](const Position& p) { return fitting.toPixels(p.x, p.y); });
    return picture;
}

Picture drawSideView(const std::vector<ToolMove>& moves, int size, int height) {
    Picture picture = blankPicture(size, height);
    const Fitting fitting(Extents(moves), size, height);
    // Thin lines, so that layers a pixel or two apart stay apart.
    drawMoves(picture, moves, 0.5, [&](const Position& p) { return fitting.toPixels(p.x, p.z); });
    return picture;
}

Picture stackPictures(const Picture& top, const Picture& bottom) {
    Picture both = blankPicture(std::max(top.width, bottom.width), top.height + bottom.height);
    const auto copy = [&both](const Picture& part, int firstRow) {
        for (int y = 0; y < part.height; ++y) {
            for (int x = 0; x < part.width; ++x) {
                both.pixels[static_cast<std::size_t>(firstRow + y) * both.width + x] =
                    part.at(x, y);
            }
        }
    };
    copy(top, 0);
    copy(bottom, top.height);
    for (int x = 0; x < both.width; ++x) {
        both.pixels[static_cast<std::size_t>(top.height) * both.width + x] = kDivider;
    }
    return both;
}

} // namespace gcode_picture
