#pragma once

#include "pulvane/groove_catalogue.hpp"

#include <array>
#include <string_view>

namespace pulvane {

// The kinds of groove shape a belt profile can have.
enum class GrooveShape {
    HtdArcs, // the catalogue's groove arc and tip fillet, computed as the machines always had them
    Trapezoid, // straight flanks, a flat bottom, a root and a tip radius
};

// A straight-sided groove, millimetres and degrees: the flanks meet the bottom line bottomWidth
// apart and open at flankAngle (the included angle); the bottom lies depth below the outside
// circle; rootRadius rounds the bottom's corners, tipRadius the edges at the outside circle.
struct TrapezoidGroove {
    double flankAngle = 0;
    double depth = 0;
    double bottomWidth = 0;
    double rootRadius = 0;
    double tipRadius = 0;
};

// The belt's tooth, as the belt standard gives it: included flank angle, height below the land,
// width at the land, the radius where the land meets a flank and the radius at the tooth's tip.
struct BeltTooth {
    double flankAngle = 0;
    double height = 0;
    double baseWidth = 0;
    double rootRadius = 0;
    double tipRadius = 0;
};

// One groove type of the list: its name on the command line and in the window, its shape and
// the numbers the shape is built from.
struct GrooveType {
    std::string_view name;
    GrooveShape shape = GrooveShape::HtdArcs;
    int catalogueRow = 0;             // HtdArcs: the catalogue row
    double pitch = 0;                 // Trapezoid: belt pitch
    double pitchLineDifferential = 0; // Trapezoid: pitch circle to outside circle, radially
    TrapezoidGroove groove;           // Trapezoid
    BeltTooth tooth;                  // the belt tooth the groove takes (fit check)
    int minimumTeeth = 0;             // the smallest published tooth count; 0: none given
};

// The groove-type list in its order: the five HTD rows first, as the window always listed them,
// then the straight-sided grooves of ISO 5294:1989 ("Synchronous belt drives - Pulleys"), table
// of straight-sided groove dimensions, for the belts of ISO 5296 ("Synchronous belt drives -
// Belts with pitch codes MXL, XXL, XL, L, H, XH and XXH"), table of belt tooth dimensions. The
// pitch-line differential is half the "2a" of ISO 5294; the smallest tooth count is the first of
// ISO 5294's table of pulley diameters. The belt teeth agree with the Stock Drive Products /
// Sterling Instrument "Handbook of Timing Belts, Pulleys, Chains and Sprockets" (D265), section 7,
// figure 19 (which gives the tip width, base width less 2 x height x tan(flank angle / 2)).
inline constexpr std::array<GrooveType, 9> grooveTypes = {{
    {"HTD-3M", GrooveShape::HtdArcs, 0, 0, 0, {}, {}, 0},
    {"HTD-5M", GrooveShape::HtdArcs, 1, 0, 0, {}, {}, 0},
    {"HTD-8M", GrooveShape::HtdArcs, 2, 0, 0, {}, {}, 0},
    {"HTD-14M", GrooveShape::HtdArcs, 3, 0, 0, {}, {}, 0},
    {"HTD-20M", GrooveShape::HtdArcs, 4, 0, 0, {}, {}, 0},
    {"MXL",
     GrooveShape::Trapezoid,
     0,
     2.032,                        // ISO 5296: pitch 0.080 in
     0.254,                        // ISO 5294: 2a = 0.508
     {40, 0.69, 0.84, 0.25, 0.13}, // ISO 5294: 2phi, hg, bw, rb, rt
     {40, 0.51, 1.14, 0.13, 0.13}, // ISO 5296: 2beta, ht, s, rr, ra
     10},                          // ISO 5294: table of diameters starts at 10 grooves
    {"XL",
     GrooveShape::Trapezoid,
     0,
     5.08,                         // ISO 5296: pitch 0.200 in
     0.254,                        // ISO 5294: 2a = 0.508
     {50, 1.65, 1.32, 0.41, 0.64}, // ISO 5294: 2phi, hg, bw, rb, rt
     {50, 1.27, 2.57, 0.38, 0.38}, // ISO 5296: 2beta, ht, s, rr, ra
     10},                          // ISO 5294: table of diameters starts at 10 grooves
    {"L",
     GrooveShape::Trapezoid,
     0,
     9.525,                        // ISO 5296: pitch 0.375 in
     0.381,                        // ISO 5294: 2a = 0.762
     {40, 2.67, 3.05, 1.19, 1.17}, // ISO 5294: 2phi, hg, bw, rb, rt
     {40, 1.91, 4.65, 0.51, 0.51}, // ISO 5296: 2beta, ht, s, rr, ra
     12},                          // ISO 5294: table of diameters starts at 12 grooves
    {"H",
     GrooveShape::Trapezoid,
     0,
     12.7,                         // ISO 5296: pitch 0.500 in
     0.686,                        // ISO 5294: 2a = 1.372
     {40, 3.05, 4.19, 1.60, 1.60}, // ISO 5294: 2phi, hg, bw, rb, rt
     {40, 2.29, 6.12, 1.02, 1.02}, // ISO 5296: 2beta, ht, s, rr, ra
     14},                          // ISO 5294: table of diameters starts at 14 grooves
}};

// The list entries' names, as --groove takes them and the window lists them.
inline constexpr std::array<std::string_view, grooveTypes.size()> grooveNames = [] {
    std::array<std::string_view, grooveTypes.size()> names{};
    for (std::size_t i = 0; i < grooveTypes.size(); ++i) {
        names[i] = grooveTypes[i].name;
    }
    return names;
}();

// Entry 1 ("HTD-5M") is selected at start.
inline constexpr int defaultGrooveIndex = 1;

// The list position of a profile name, or -1 (nothing selected) for a name not in the list.
int findGrooveIndex(std::string_view name);

// The list entry at a position; a position outside the list is a subscript error.
const GrooveType& findGrooveType(int index);

} // namespace pulvane
