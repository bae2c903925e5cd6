#pragma once

#include "coordinate_words.hpp"
#include "pulvane/tooth_code.hpp"

namespace pulvane {

// writeToothCode for a contour whose words are already formatted (at least two points), for a job
// whose layer depth checkLayerDepth accepts.
void writeToothCode(ProgramLines& program, const PulleyParameters& job,
                    const CoordinateWords& words);

} // namespace pulvane
