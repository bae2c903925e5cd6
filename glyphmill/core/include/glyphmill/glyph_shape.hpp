#pragma once

#include "glyphmill/outline_flattening.hpp"
#include "glyphmill/stroke_table.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace glyphmill {

// A point of a character as the text layout places it: in the text's font units, with the pen
// state of the move that reaches it (see PenState).
struct GlyphPoint {
    double x = 0;
    double y = 0;
    std::int16_t pen = PenNotSet;
};

// A character of an outline font (or of a fallback font of another size), ready to be placed:
// its points and how far it moves the next character's origin.
struct GlyphShape {
    std::vector<GlyphPoint> points;
    double advanceX = 0;
    double advanceY = 0;
};

// Each closed path engraved on its own: a lifted move to its start, then engraved to its end.
// Coordinates are multiplied by `scale` (a fallback font's units into the text's).
GlyphShape shapeFromPaths(std::span<const FlatPath> paths, double advance, double scale);

// An SHP character in another font's units: its points scaled, its advance its last point.
GlyphShape shapeFromStrokes(const StrokeTable& strokes, double scale);

// A character as the layout reads it, whichever font it came from: positions 1 to size(), and
// where it leaves the next character's origin.
class GlyphView {
  public:
    explicit GlyphView(const StrokeTable* strokes) : strokes_(strokes) {}
    explicit GlyphView(const GlyphShape* shape) : shape_(shape) {}

    int size() const;
    GlyphPoint at(int position) const;
    // An SHP character moves the origin to where its pen stops; an outline by its advance.
    GlyphPoint advance() const;

  private:
    const StrokeTable* strokes_ = nullptr;
    const GlyphShape* shape_ = nullptr;
};

} // namespace glyphmill
