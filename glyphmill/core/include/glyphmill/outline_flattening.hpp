#pragma once

#include "glyphmill/outline_font.hpp"

#include <cstddef>
#include <vector>

namespace glyphmill {

struct FlatPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const FlatPoint&, const FlatPoint&) = default;
};

// One closed contour as straight pieces: its first point again at the end.
using FlatPath = std::vector<FlatPoint>;

// Turns every contour of the outline into a closed path whose points lie on the curves and no
// further than `tolerance` (font units) from them, each curve cut into as few equal parameter
// steps as that bound allows. Points are first rounded to whole font units, so that engines that
// give fractions (GDI at one em) and engines that do not (FreeType unscaled) give the same paths.
// A contour the engines would not draw (cubic control points without their ends) fails with an
// invalid-argument error.
std::vector<FlatPath> flattenOutline(const GlyphOutline& outline, double tolerance);

// How many points flattenOutline would make, without making them (a tolerance too fine for the
// glyph's size would need more than memory holds); saturates at `limit` + 1.
std::size_t countFlatPoints(const GlyphOutline& outline, double tolerance, std::size_t limit);

} // namespace glyphmill
