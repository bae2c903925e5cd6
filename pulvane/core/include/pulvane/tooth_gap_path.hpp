#pragma once

#include "pulvane/groove_catalogue.hpp"
#include "pulvane/path_point.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pulvane {

// The values one contour is built from, all single precision except the tooth count. Every call
// rewrites them; after a complete run they belong to its last contour (the finishing pass).
struct ContourConstruction {
    std::int16_t toothCount = 0;
    float pitch = 0;
    float grooveDepth = 0;
    float pitchLineOffset = 0;
    float toothAngle = 0;          // alpha = 6.283 / Z
    float outsideRadius = 0;       // Ro
    float offsetOutsideRadius = 0; // Rd = Ro + d
    float grooveArcRadius = 0;     // rho1 = R1 - d
    float grooveCentre = 0;        // D: the groove arc's centre is (D, 0)
    float filletRadius = 0;        // rho2 = rb + d
    float cosTheta = 0;            // polar angle of the fillet centre
    PathPoint filletCentre;        // F
    float rootRadius = 0;          // RootRadius: the deepest point of the gap is (RootRadius, 0)
    PathPoint arcTangent;          // T1: groove arc meets fillet
    PathPoint rimTangent;          // T2: fillet meets outside circle
    PathPoint land;                // A: middle of the tooth next to gap 0
};

// Scratch state of the contour computation that the main window keeps between calls.
struct ContourWork {
    std::vector<PathPoint> halfGapPoints; // upper half of gap 0, before rounding
    ContourConstruction construction;
};

// The closed contour at offset d outside the tooth outline of a pulley with the given tooth-count
// text and profile, rewritten into target from index 0: Z copies of one gap, turned clockwise by
// the tooth angle, then point 0 again. Points are 0.01 mm apart in y within each curve and rounded
// to 0.01 mm. The finished list is handed to draw. Conversion, overflow, division by zero and
// degenerate geometry fail with support::Error; the target then keeps what was written so far.
void computeToothGapContour(std::string_view toothCountText, const GrooveProfile& profile,
                            float offset, std::vector<PathPoint>& target, ContourWork& work,
                            const PathDrawer& draw);

} // namespace pulvane
