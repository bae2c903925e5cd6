#include "glyphmill/text_block.hpp"

#include "support/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphmill {
namespace {

// A shape placed in its line: its origin in font units and its offset along the line in program
// units (horizontal: k times the spacing; vertical: where its cell starts below the column's top).
struct PlacedShape {
    GlyphView shape;
    std::size_t index = 0;
    double originX = 0;
    double originY = 0;
    double along = 0;
};

struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool empty() const { return low > high; }
    double length() const { return empty() ? -1 : high - low; }
    void include(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

struct LaidLine {
    std::vector<PlacedShape> shapes;
    Extent ink; // engraved extent along the line: X for a line, Y for a column
};

// The lifted points that join two shapes so that the tool never moves at engraving depth from
// one character to the next: a lift where the previous one stopped, if its pen was not up, and
// a lifted travel to the next one's first point, if that is not reached with the pen up.
struct ChainPrefix {
    int liftsAtEnd = 0;
    bool travelToStart = false;
};

ChainPrefix chainPrefix(std::int16_t lastPen, std::int16_t firstPen) {
    ChainPrefix prefix;
    // After an unset pen nothing is written for the next pair; the second lifted copy writes the
    // lift.
    prefix.liftsAtEnd = lastPen == PenDown ? 1 : (lastPen == PenNotSet ? 2 : 0);
    prefix.travelToStart = firstPen != PenUp;
    return prefix;
}

// Hands the placed points on, with the lifted points that join one character to the next.
class PointChain {
  public:
    explicit PointChain(const PointOut& out) : out_(out) {}

    void append(const std::vector<EngravingPoint>& shape) {
        if (shape.empty()) {
            return;
        }
        if (started_) {
            const ChainPrefix prefix = chainPrefix(last_.pen, shape.front().pen);
            for (int i = 0; i < prefix.liftsAtEnd; ++i) {
                out_({last_.x, last_.y, PenUp});
            }
            if (prefix.travelToStart) {
                out_({shape.front().x, shape.front().y, PenUp});
            }
        }
        for (const EngravingPoint& point : shape) {
            out_(point);
        }
        last_ = shape.back();
        started_ = true;
    }

  private:
    const PointOut& out_;
    bool started_ = false;
    EngravingPoint last_;
};

class BlockLayout {
  public:
    explicit BlockLayout(const BlockGeometry& geometry)
        : geometry_(geometry),
          scale_(geometry.height ? *geometry.height / geometry.characterHeight : 1.0),
          cell_(geometry.characterHeight * scale_) {}

    std::optional<CoordinateOverflowAt> layOut(std::span<const TextItem> items,
                                               const PointOut& out) {
        std::vector<LaidLine> lines(1);
        std::size_t k = 0;
        // Where the next character goes: along X in font units for a line, down from the top in
        // program units for a column.
        double cursor = 0;
        double originY = 0;
        for (const TextItem& item : items) {
            if (std::holds_alternative<TextLineBreak>(item.what)) {
                lines.emplace_back();
                k = 0;
                cursor = 0;
                originY = 0;
                continue;
            }
            if (const auto* blank = std::get_if<TextBlank>(&item.what)) {
                const double share = *blank == TextBlank::Half ? 0.5 : 1.0;
                if (geometry_.vertical) {
                    cursor -= cell_ * share + geometry_.spacing;
                } else {
                    cursor += geometry_.characterHeight * share;
                }
                ++k;
                continue;
            }
            const GlyphView shape = std::get<TextGlyph>(item.what).view();
            PlacedShape placed{shape, item.index, 0, 0, 0};
            if (geometry_.vertical) {
                placed.originX = (geometry_.characterHeight - endOf(shape).x) / 2;
                placed.along = cursor - cell_;
                cursor -= cell_ + geometry_.spacing;
            } else {
                placed.originX = cursor;
                placed.originY = originY;
                placed.along = static_cast<double>(k) * geometry_.spacing;
                cursor += endOf(shape).x;
                originY += endOf(shape).y;
            }
            includeInk(lines.back().ink, placed);
            lines.back().shapes.push_back(placed);
            ++k;
        }
        return chain(lines, out);
    }

  private:
    static GlyphPoint endOf(const GlyphView& shape) { return shape.advance(); }

    // A point of a placed shape before its line is moved into place.
    double xOf(const PlacedShape& placed, const GlyphPoint& point) const {
        const double x = (placed.originX + point.x) * scale_;
        return geometry_.vertical ? x : x + placed.along;
    }
    double yOf(const PlacedShape& placed, const GlyphPoint& point) const {
        const double y = (placed.originY + point.y) * scale_;
        return geometry_.vertical ? y + placed.along : y;
    }
    double alongOf(const PlacedShape& placed, const GlyphPoint& point) const {
        return geometry_.vertical ? yOf(placed, point) : xOf(placed, point);
    }

    void includeInk(Extent& ink, const PlacedShape& placed) const {
        const GlyphView& shape = placed.shape;
        for (int j = 2; j <= shape.size(); ++j) {
            if (shape.at(j).pen == PenDown && shape.at(j - 1).pen != PenNotSet) {
                ink.include(alongOf(placed, shape.at(j - 1)));
                ink.include(alongOf(placed, shape.at(j)));
            }
        }
    }

    // How far a line moves along itself so that its engraved extent lines up with the widest's.
    double alignmentShift(const Extent& line, const Extent& widest) const {
        if (line.empty()) {
            return 0;
        }
        // A column's start is its top, the higher Y.
        const bool towardsLow = (geometry_.align == TextAlign::Left) != geometry_.vertical;
        switch (geometry_.align) {
        case TextAlign::Center:
            return (widest.low + widest.high) / 2 - (line.low + line.high) / 2;
        case TextAlign::Left:
        case TextAlign::Right:
            break;
        }
        return towardsLow ? widest.low - line.low : widest.high - line.high;
    }

    std::optional<CoordinateOverflowAt> chain(const std::vector<LaidLine>& lines,
                                              const PointOut& out) const {
        const auto widest =
            std::max_element(lines.begin(), lines.end(), [](const LaidLine& a, const LaidLine& b) {
                return a.ink.length() < b.ink.length();
            });
        const double pitch = cell_ + geometry_.lineSpacing;
        const double left = geometry_.left.value_or(0);
        const auto count = static_cast<double>(lines.size());
        PointChain points(out);
        std::vector<EngravingPoint> own;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const double shift = alignmentShift(lines[n].ink, widest->ink);
            const auto line = static_cast<double>(n);
            double offsetX = 0;
            double offsetY = 0;
            if (geometry_.vertical) {
                offsetX = left + (count - 1 - line) * pitch;
                offsetY = geometry_.top.value_or(cell_) + shift;
            } else {
                offsetX = left + shift;
                offsetY = (geometry_.top ? *geometry_.top - cell_ : 0) - line * pitch;
            }
            for (const PlacedShape& placed : lines[n].shapes) {
                if (!placeShape(own, placed, offsetX, offsetY)) {
                    return CoordinateOverflowAt{placed.index};
                }
                points.append(own);
            }
        }
        return std::nullopt;
    }

    bool placeShape(std::vector<EngravingPoint>& own, const PlacedShape& placed, double offsetX,
                    double offsetY) const {
        own.clear();
        for (int j = 1; j <= placed.shape.size(); ++j) {
            const GlyphPoint point = placed.shape.at(j);
            const std::optional<float> x = roundPlacedCoordinate(xOf(placed, point) + offsetX);
            const std::optional<float> y = roundPlacedCoordinate(yOf(placed, point) + offsetY);
            if (!x || !y) {
                return false;
            }
            own.push_back({*x, *y, point.pen});
        }
        return true;
    }

    const BlockGeometry& geometry_;
    double scale_;
    double cell_; // the character height in program units
};

} // namespace

LineLayout layOutText(std::span<const TextItem> items, const BlockGeometry& geometry) {
    std::vector<EngravingPoint> points;
    const PointOut out = [&](const EngravingPoint& point) { points.push_back(point); };
    if (const auto overflow = BlockLayout(geometry).layOut(items, out)) {
        return *overflow;
    }
    return points;
}

std::optional<CoordinateOverflowAt> layOutText(std::span<const TextItem> items,
                                               const BlockGeometry& geometry, const PointOut& out) {
    return BlockLayout(geometry).layOut(items, out);
}

bool engravesSomething(const StrokeTable& shape) {
    for (int j = 2; j <= shape.size(); ++j) {
        if (shape.at(j).pen == PenDown && shape.at(j - 1).pen != PenNotSet) {
            return true;
        }
    }
    return false;
}

namespace {

ShapeLines countViewLines(const GlyphView& shape) {
    ShapeLines lines;
    if (shape.size() == 0) {
        return lines;
    }
    lines.empty = false;
    lines.firstPen = shape.at(1).pen;
    lines.lastPen = shape.at(shape.size()).pen;
    for (int j = 2; j <= shape.size(); ++j) {
        lines.within +=
            static_cast<std::uint64_t>(countMoveLines(shape.at(j - 1).pen, shape.at(j).pen));
    }
    return lines;
}

} // namespace

ShapeLines countShapeLines(const StrokeTable& shape) {
    return countViewLines(GlyphView(&shape));
}

ShapeLines countShapeLines(const GlyphShape& shape) {
    return countViewLines(GlyphView(&shape));
}

void ProgramLineCounter::add(const ShapeLines& shape) {
    if (shape.empty) {
        return;
    }
    if (lastPen_) {
        const ChainPrefix prefix = chainPrefix(*lastPen_, shape.firstPen);
        std::int16_t previous = *lastPen_;
        for (int i = 0; i < prefix.liftsAtEnd + (prefix.travelToStart ? 1 : 0); ++i) {
            lines_ += static_cast<std::uint64_t>(countMoveLines(previous, PenUp));
            previous = PenUp;
        }
        lines_ += static_cast<std::uint64_t>(countMoveLines(previous, shape.firstPen));
    }
    lines_ += shape.within;
    lastPen_ = shape.lastPen;
}

} // namespace glyphmill
