#pragma once

#include <array>
#include <string_view>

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

// The groove-type list entries, in catalogue order; entry 1 ("HTD-5M") is selected at start.
inline constexpr std::array<std::string_view, 5> grooveNames = {"HTD-3M", "HTD-5M", "HTD-8M",
                                                                "HTD-14M", "HTD-20M"};
inline constexpr int defaultGrooveIndex = 1;

// The list position of a profile name, or -1 (nothing selected) for a name not in the list.
int findGrooveIndex(std::string_view name);

// The catalogue row at a list position; a position outside 0 to 5 is a subscript error.
GrooveProfile lookUpGroove(int index);

} // namespace pulvane
