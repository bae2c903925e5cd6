#pragma once

#include "glyphmill/stroke_table.hpp"

#include <cstdint>
#include <vector>

namespace glyphmill {

// One point of a path in its own units (font units for a glyph, millimetres for a frame), with the
// pen state of the move that reaches it (see PenState).
struct PathPoint {
    double x = 0;
    double y = 0;
    std::int16_t pen = PenNotSet;
    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// A glyph as the layout takes it from any font: its pen points in font units, the origin at the
// lower left of its character cell, and the advance to where the next glyph's origin goes.
struct GlyphOutline {
    std::vector<PathPoint> points;
    double advanceX = 0;
    double advanceY = 0;
};

// A shape of a big font: its points as they stand, and the next glyph starts where its pen stops.
GlyphOutline outlineOfStrokes(const StrokeTable& shape);

} // namespace glyphmill
