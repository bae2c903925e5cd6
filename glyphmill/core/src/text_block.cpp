#include "glyphmill/text_block.hpp"

#include <algorithm>
#include <limits>

namespace glyphmill {
namespace {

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
    std::vector<PlacedPath> glyphs; // placed within the line; the line's offsets come last
    Extent ink;                     // engraved extent along the line: X for a line, Y for a column
};

bool engravesFrom(std::int16_t fromPen, std::int16_t toPen) {
    return toPen == PenDown && fromPen != PenNotSet;
}

class BlockLayout {
  public:
    explicit BlockLayout(const BlockGeometry& geometry)
        : geometry_(geometry),
          scale_(geometry.height ? *geometry.height / geometry.characterHeight : 1.0),
          cell_(geometry.characterHeight * scale_),
          spacing_(geometry.vertical ? geometry.spacing : geometry.spacing * geometry.widthFactor) {
    }

    PlacedText place(std::span<const TextItem> items) const {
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
                    cursor -= cell_ * share + spacing_;
                } else {
                    cursor += geometry_.characterHeight * share;
                }
                ++k;
                continue;
            }
            const GlyphShape& shape = *std::get<TextGlyph>(item.what).shape;
            PlacedPath placed{shape.points, {}, item.index};
            Placement& at = placed.placement;
            at.scaleX = scale_ * geometry_.widthFactor;
            at.scaleY = scale_;
            if (geometry_.vertical) {
                at.originX = (geometry_.characterHeight - shape.advanceX) / 2;
                at.alongY = cursor - cell_;
                cursor -= cell_ + spacing_;
            } else {
                at.originX = cursor;
                at.originY = originY;
                at.alongX = static_cast<double>(k) * spacing_;
                cursor += shape.advanceX;
                originY += shape.advanceY;
            }
            includeInk(lines.back().ink, placed);
            lines.back().glyphs.push_back(placed);
            ++k;
        }
        return moveLines(lines);
    }

  private:
    double alongOf(const Placement& placement, const PathPoint& point) const {
        const PathPoint placed = placePoint(placement, point);
        return geometry_.vertical ? placed.y : placed.x;
    }

    void includeInk(Extent& ink, const PlacedPath& placed) const {
        const std::span<const PathPoint> points = placed.points;
        for (std::size_t j = 1; j < points.size(); ++j) {
            if (engravesFrom(points[j - 1].pen, points[j].pen)) {
                ink.include(alongOf(placed.placement, points[j - 1]));
                ink.include(alongOf(placed.placement, points[j]));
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

    PlacedText moveLines(std::vector<LaidLine>& lines) const {
        const auto widest =
            std::max_element(lines.begin(), lines.end(), [](const LaidLine& a, const LaidLine& b) {
                return a.ink.length() < b.ink.length();
            });
        const Extent widestInk = widest->ink.empty() ? Extent{0, 0} : widest->ink;
        const double linePitch = cell_ + geometry_.lineSpacing;
        const double columnWidth = cell_ * geometry_.widthFactor;
        const double columnPitch = columnWidth + geometry_.lineSpacing;
        const double left = geometry_.left.value_or(0);
        const auto count = static_cast<double>(lines.size());
        PlacedText text;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const double shift = alignmentShift(lines[n].ink, widest->ink);
            const auto line = static_cast<double>(n);
            double offsetX = 0;
            double offsetY = 0;
            if (geometry_.vertical) {
                offsetX = left + (count - 1 - line) * columnPitch;
                offsetY = geometry_.top.value_or(cell_) + shift;
            } else {
                offsetX = left + shift;
                offsetY = (geometry_.top ? *geometry_.top - cell_ : 0) - line * linePitch;
            }
            for (PlacedPath& placed : lines[n].glyphs) {
                placed.placement.offsetX = offsetX;
                placed.placement.offsetY = offsetY;
                text.glyphs.push_back(placed);
            }
        }
        if (geometry_.vertical) {
            const double top = geometry_.top.value_or(cell_);
            text.frame = {left, left + (count - 1) * columnPitch + columnWidth, widestInk.low + top,
                          widestInk.high + top};
        } else {
            const double firstBase = geometry_.top ? *geometry_.top - cell_ : 0;
            text.frame = {widestInk.low + left, widestInk.high + left,
                          firstBase - (count - 1) * linePitch, firstBase + cell_};
        }
        return text;
    }

    const BlockGeometry& geometry_;
    double scale_;
    double cell_; // the character height in program units
    double spacing_;
};

} // namespace

PlacedText placeText(std::span<const TextItem> items, const BlockGeometry& geometry) {
    return BlockLayout(geometry).place(items);
}

LineLayout layOutText(std::span<const TextItem> items, const BlockGeometry& geometry) {
    return placePaths(placeText(items, geometry).glyphs);
}

bool engravesSomething(const GlyphShape& shape) {
    const std::vector<PathPoint>& points = shape.points;
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (engravesFrom(points[j - 1].pen, points[j].pen)) {
            return true;
        }
    }
    return false;
}

bool engravesSomething(const StrokeTable& shape) {
    return engravesSomething(shapeFromStrokes(shape));
}

ShapeLines countShapeLines(const GlyphShape& shape) {
    ShapeLines lines;
    const std::vector<PathPoint>& points = shape.points;
    if (points.empty()) {
        return lines;
    }
    lines.empty = false;
    lines.firstPen = points.front().pen;
    lines.lastPen = points.back().pen;
    for (std::size_t j = 1; j < points.size(); ++j) {
        lines.within +=
            static_cast<std::uint64_t>(countMoveLines(points[j - 1].pen, points[j].pen));
    }
    return lines;
}

ShapeLines countShapeLines(const StrokeTable& shape) {
    return countShapeLines(shapeFromStrokes(shape));
}

void ProgramLineCounter::add(const ShapeLines& shape) {
    if (shape.empty) {
        return;
    }
    if (lastPen_) {
        const LiftsBetween lifts = liftsBetween(*lastPen_, shape.firstPen);
        std::int16_t previous = *lastPen_;
        for (int i = 0; i < lifts.liftsAtEnd + (lifts.travelToStart ? 1 : 0); ++i) {
            lines_ += static_cast<std::uint64_t>(countMoveLines(previous, PenUp));
            previous = PenUp;
        }
        lines_ += static_cast<std::uint64_t>(countMoveLines(previous, shape.firstPen));
    }
    lines_ += shape.within;
    lastPen_ = shape.lastPen;
}

} // namespace glyphmill
