#pragma once

#include "glyphmill/placed_paths.hpp"
#include "glyphmill/stroke_table.hpp"

#include <optional>
#include <span>

namespace glyphmill {

// One character of a line: its points, or nothing for a blank.
using LineGlyph = std::optional<StrokeTable>;

// The values one line is laid out by; a block's (BlockGeometry) add to them.
struct LineGeometry {
    double characterHeight = 0;   // font units; a blank advances by half of it
    std::optional<double> height; // scales the font's character height to this (millimetres)
    double spacing = 0;           // added along X between neighbouring characters, after scaling
};

// Places the characters of one line as placeText does, the k-th moved by k times the spacing,
// and gives their points exactly as their own pens say, with nothing joining them: the points of
// a single character as the program holds them.
LineLayout layOutLine(std::span<const LineGlyph> glyphs, const LineGeometry& geometry);

} // namespace glyphmill
