#pragma once

#include "glyphmill/glyph_shape.hpp"

#include <vector>

namespace glyphmill {

// The engraved lines of frames and stars, in millimetres about their centre: each path is reached
// lifted at its first point and engraved through the rest. Curves become straight moves that stay
// within kCurveTolerance of the curve.
using PlatePaths = std::vector<std::vector<PathPoint>>;

// Chosen well below what an engraving cutter's own width shows on a plate.
inline constexpr double kCurveTolerance = 0.01;

// A closed circle, starting at its rightmost point, counter-clockwise.
std::vector<PathPoint> drawCircle(double radius);

// A closed ellipse of the given width and height; `inset` draws the line parallel to it that far
// inside instead.
std::vector<PathPoint> drawEllipse(double width, double height, double inset);

// A closed rectangle with rounded corners of the given radius (0: square corners).
std::vector<PathPoint> drawRectangle(double width, double height, double corner);

// A five-pointed star with one point straight up and the inner corners at 0.382 of its radius
// (the regular pentagram's ratio); with fill > 0 also the lines across it that far apart, each
// its own path, every other one in the opposite direction.
PlatePaths drawStar(double radius, double fill);

// How many lines across a star of this radius its fill makes.
long long countStarFillLines(double radius, double fill);

} // namespace glyphmill
