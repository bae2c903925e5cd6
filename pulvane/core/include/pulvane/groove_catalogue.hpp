#pragma once

#include "pulvane/groove_types.hpp"

namespace pulvane {

// One belt profile: the five single-precision millimetre values the tooth-gap geometry is built
// from, in catalogue order.
struct GrooveProfile {
    float pitch = 0;
    float grooveDepth = 0;
    float pitchLineOffset = 0;
    float grooveArcRadius = 0;
    float tipFilletRadius = 0;
};

// The catalogue has room for six rows; the last stays all zero and no list entry leads to it.
inline constexpr int catalogueRows = 6;

// The HTD catalogue row at a list position; a position outside 0 to 5 is a subscript error.
GrooveProfile lookUpGroove(int index);

} // namespace pulvane
