#pragma once

#include "glyphmill/outline_flattening.hpp"
#include "glyphmill/stroke_table.hpp"

#include <cstdint>
#include <span>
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

// A glyph as the layout takes it from any font (a big font's shape, an outline font's flattened
// contours): its pen points in font units, the origin at the lower left of its character cell, and
// the advance to where the next glyph's origin goes.
struct GlyphShape {
    std::vector<PathPoint> points;
    double advanceX = 0;
    double advanceY = 0;
};

// Each closed path engraved on its own: a lifted move to its start, then engraved to its end.
// Coordinates are multiplied by `scale`.
GlyphShape shapeFromPaths(std::span<const FlatPath> paths, double advance, double scale = 1);

// A shape of a big font: its points as they stand (times `scale`, to put them in another font's
// units), and the next glyph starts where its pen stops.
GlyphShape shapeFromStrokes(const StrokeTable& strokes, double scale = 1);

// The glyph in units `scale` times its own (a fallback font's glyph in the text's units).
GlyphShape scaleShape(const GlyphShape& shape, double scale);

} // namespace glyphmill
