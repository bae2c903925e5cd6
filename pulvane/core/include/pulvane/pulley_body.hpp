#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/tool_path_run.hpp"

namespace pulvane {

// What a printed pulley has besides its teeth, millimetres; a diameter of 0 leaves the part out.
// Flanges sit against the toothed band on both sides, or with flangeSides 1 only on the side at
// Z = 0; the hub sits on the side opposite a single flange, below the lower flange with two, with
// the set screw's hole along +X through its wall at half its height.
struct PulleyBody {
    double flangeDiameter = 0;
    double flangeHeight = 1.5;
    int flangeSides = 2;
    double hubDiameter = 0;
    double hubHeight = 8;
    double setScrewDiameter = 0;

    bool hasParts() const { return flangeDiameter > 0 || hubDiameter > 0; }
};

// Refuses, with JobRefused and a message, a flange not larger than the outside diameter, a hub not
// larger than the bore, a set screw wider than the hub is high; "参数不正确，请重新输入" for parts
// that do not make a body (heights not above zero, a hub that would cut into the teeth, a set
// screw without a hub or a bore, as high as the hub or 80% as wide as the bore or more).
void checkPulleyBody(const PulleyBody& body, const ToolPaths& paths, const PulleyParameters& job,
                     bool includeBore);

} // namespace pulvane
