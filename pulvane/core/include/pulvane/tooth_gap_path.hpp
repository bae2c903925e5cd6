#pragma once

#include "pulvane/groove_catalogue.hpp"
#include "pulvane/path_point.hpp"

#include <cstdint>
#include <functional>
#include <utility>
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

// Step 1 of a contour: the construction values at offset d outside the tooth outline of a pulley
// with the given tooth count and profile. Division by zero (no teeth) and degenerate geometry
// fail with support::Error.
ContourConstruction constructToothGap(std::int16_t toothCount, const GrooveProfile& profile,
                                      float offset);

// HalfGapPoints: the upper half of gap 0 before rounding, sampled 0.01 mm apart in y along the
// groove arc, the fillet and the outside circle. More than 32768 samples overflow.
std::vector<PathPoint> sampleHalfGap(const ContourConstruction& construction);

// The closed contour built from a sampled half gap: gap 0 mirrored about the x axis, Z - 1 copies
// turned clockwise by the tooth angle, then point 0 again; every coordinate rounded to 0.01 mm.
std::vector<PathPoint> buildToothGapContour(const ContourConstruction& construction,
                                            const std::vector<PathPoint>& halfGap);

// The closed contour from any sampled half gap (its first point on the x axis): gap 0 mirrored
// about the x axis, then gap t turned clockwise by turn(t), the cosine and sine of its angle, then
// point 0 again; every coordinate rounded to 0.01 mm.
using GapTurning = std::function<std::pair<double, double>(int)>;
std::vector<PathPoint> assembleToothGapContour(std::int16_t toothCount,
                                               const std::vector<PathPoint>& halfGap,
                                               const GapTurning& turn);

// All three steps: the contour at offset d for a pulley of toothCount teeth.
std::vector<PathPoint> computeToothGapContour(std::int16_t toothCount, const GrooveProfile& profile,
                                              float offset);

} // namespace pulvane
