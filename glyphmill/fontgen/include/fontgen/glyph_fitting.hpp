#pragma once

#include "fontgen/stroke_data.hpp"
#include "glyphmill/stroke_table.hpp"

#include <cstdint>
#include <vector>

namespace fontgen {

// The font's grid: one unit is 8 units of the data box, so the em square is 128 units on each
// side with the origin at its lower left corner. Every displacement then fits the signed byte of
// the shape notation.
inline constexpr double kDataUnitsPerGridUnit = 8.0;
inline constexpr double kDataOriginY = -124.0;
inline constexpr int kEmSize = 128;

// Where every character ends: the next character's origin on the baseline, reached with the pen
// lifted so that the engraving program finishes with the tool out of the material.
inline constexpr int kAdvanceX = kEmSize;

// The interpreter's table holds this many points.
inline constexpr int kPointLimit = glyphmill::StrokeTable::kCapacity;

// Douglas-Peucker tolerance grows in these steps (grid units) until a character fits.
inline constexpr double kToleranceStep = 0.25;

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// One stroke on the grid: the pen travels lifted to the first point and engraves through the
// rest. A stroke always has at least two points (a dot engraves a zero-length move).
using GridStroke = std::vector<GridPoint>;

struct FittedGlyph {
    std::vector<GridStroke> strokes;
    double tolerance = 0; // grid units; 0 when the strokes needed no simplification
};

// The points the interpreter reads for a glyph: one per stroke point, plus the final lifted move.
int countPoints(const std::vector<GridStroke>& strokes);

// Drops the points of a polyline that lie within tolerance of the line through their neighbours
// (Douglas-Peucker); the end points always stay.
DataStroke simplifyPolyline(const DataStroke& line, double tolerance);

// Scales the strokes onto the grid, rounding absolute positions (so that rounding never drifts
// along a stroke), and simplifies them with the smallest tolerance step that brings the glyph
// within limit points. Fails with an invalid-argument error when even the coarsest
// simplification leaves too many points.
FittedGlyph fitGlyph(const std::vector<DataStroke>& strokes, int limit = kPointLimit);

} // namespace fontgen
