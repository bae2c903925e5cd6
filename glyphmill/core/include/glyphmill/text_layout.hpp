#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/stroke_table.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace glyphmill {

// One character of a line: its points, or nothing for a blank.
using LineGlyph = std::optional<StrokeTable>;

struct LineGeometry {
    double characterHeight = 0;   // font units; a blank advances by half of it
    std::optional<double> height; // scales the font's character height to this (millimetres)
    double spacing = 0;           // added along X between neighbouring characters, after scaling
};

// The character (counted from 0) whose coordinates do not fit single precision.
struct CoordinateOverflowAt {
    std::size_t index = 0;
    friend bool operator==(const CoordinateOverflowAt&, const CoordinateOverflowAt&) = default;
};

using LineLayout = std::variant<std::vector<EngravingPoint>, CoordinateOverflowAt>;

// Places the characters one after the other as the font's own text layout does: each starts where
// the pen of the previous one stopped. Then scales, moves the k-th character by k times the
// spacing and rounds every coordinate to 3 decimals, halves to even.
LineLayout layOutLine(std::span<const LineGlyph> glyphs, const LineGeometry& geometry);

// A placed coordinate as the program holds it: rounded to 3 decimals, halves to even, in single
// precision; nothing when it does not fit.
std::optional<float> roundPlacedCoordinate(double value);

} // namespace glyphmill
