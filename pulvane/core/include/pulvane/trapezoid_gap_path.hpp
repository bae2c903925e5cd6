#pragma once

#include "pulvane/groove_types.hpp"
#include "pulvane/path_point.hpp"

#include <cstdint>
#include <vector>

namespace pulvane {

// A point of the construction, in double precision.
struct GapPoint {
    double x = 0;
    double y = 0;
};

// The upper half of gap 0 of a straight-sided groove at offset d outside the pulley's outline:
// the bottom line, the root fillet, the flank, the tip fillet and the outside circle, in this
// order from the root. Gap 0 is centred on the x axis; the pulley has pitch diameter
// teeth x pitch / pi and the outside circle lies the pitch-line differential inside it.
struct TrapezoidConstruction {
    std::int16_t toothCount = 0;
    double toothAngle = 0;          // 2 pi / teeth, exactly
    double offsetOutsideRadius = 0; // outside radius + d
    double rootRadius = 0;          // the bottom line x = rootRadius (outside radius - depth + d)
    GapPoint rootFilletCentre;      // concave corner: radius rootFilletRadius = rb - d
    double rootFilletRadius = 0;
    GapPoint tipFilletCentre; // convex edge: radius tipFilletRadius = rt + d
    double tipFilletRadius = 0;
    GapPoint bottomEnd;  // bottom line meets the root fillet
    GapPoint flankStart; // root fillet meets the flank
    GapPoint flankEnd;   // flank meets the tip fillet
    GapPoint rimStart;   // tip fillet meets the outside circle
    GapPoint land;       // middle of the tooth next to gap 0
};

// The construction at offset d; a cutter wider than the root fillet, too few teeth for the
// grooves to stay apart or a groove whose fillets overlap fail with support::Error.
TrapezoidConstruction constructTrapezoidGap(std::int16_t toothCount, const GrooveType& type,
                                            double offset);

// The upper half of gap 0, from the root outward: lines by their ends, arcs every 0.01 mm.
std::vector<PathPoint> sampleTrapezoidHalfGap(const TrapezoidConstruction& construction);

} // namespace pulvane
