#pragma once

#include "pulvane/groove_types.hpp"
#include "pulvane/path_point.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace pulvane {

// A contour of a groove type at one offset, with the radius of its deepest point.
struct GrooveContour {
    std::vector<PathPoint> points;
    float rootRadius = 0;
};

// The contour at offset d outside the outline of a pulley of toothCount teeth, whatever the
// groove's shape: the HTD rows as they always were (tooth_gap_path.hpp), the others turned by
// exactly 360 degrees / teeth. Failures as the shapes' own (support::Error).
GrooveContour computeGrooveContour(const GrooveType& type, std::int16_t toothCount, float offset);

// The largest cutter radius that reaches the groove's root: the HTD groove arc's radius, the
// straight-sided groove's root fillet. Twice it is the window's groove arc diameter.
float findGrooveCornerRadius(const GrooveType& type);

// The outside diameter the window shows for a tooth count: for HTD teeth x pitch / 3.1415 (the
// catalogue's pitch diameter), for the others teeth x pitch / pi less twice the pitch-line
// differential.
double computeDisplayedOutsideDiameter(const GrooveType& type, double teeth);

// The warning for a tooth count below the smallest one the groove's standard lists, or nothing.
std::string warnAboutToothCount(const GrooveType& type, std::int16_t toothCount);

} // namespace pulvane
