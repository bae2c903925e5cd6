#pragma once

#include "canonical_moves.hpp"
#include "pulvane/path_point.hpp"

#include <string>
#include <vector>

namespace rs274 {

// What a pulley job means, in the core's own terms: its heights, its bore and its contours.
struct PulleyJobMeaning {
    float safeHeight = 20;
    float plungeHeight = 1;
    float layerDepth = 0.2f;
    float toothWidth = 12;
    bool includeBore = true;
    float boreRadius = 3.175f;
    float toolRadius = 1.5f;
    std::vector<pulvane::PathPoint> roughing; // empty without finishing
    std::vector<pulvane::PathPoint> finishing;
};

// The motions the job means: the header's rise to the safe height; the bore's circle of radius
// bore radius - tool radius about the axis, two counter-clockwise half circles per layer; then
// every contour, its points fed at each of the core's layer heights and once more at the full
// width.
std::vector<CanonicalMove> expectedPulleyMoves(const PulleyJobMeaning& job);

// Differences between the interpreter's motions and the meant ones, one sentence each, at most
// a few; empty when every motion matches within the tolerance.
std::vector<std::string> compareMoves(const std::vector<CanonicalMove>& interpreted,
                                      const std::vector<CanonicalMove>& meant);

// A straight engraved move from one X/Y point to the next.
struct Segment {
    double fromX = 0;
    double fromY = 0;
    double toX = 0;
    double toY = 0;
};

// The straight feed moves made at the engraving depth, in program order.
std::vector<Segment> engravedSegments(const std::vector<CanonicalMove>& moves,
                                      double engravingDepth);

std::vector<std::string> compareSegments(const std::vector<Segment>& interpreted,
                                         const std::vector<Segment>& meant);

} // namespace rs274
