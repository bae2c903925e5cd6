#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/path_point.hpp"
#include "pulvane/program_writer.hpp"

#include <span>

namespace pulvane {

// WriteToothCode: follows the closed contour (its last point repeats point 0) once per layer down
// to the tooth width, then once more at the full width, numbering on from the program's next line.
// Approach, plunges and the lines of the last layer are shown; within the layered passes only
// lines whose number is a multiple of 200 are.
// A contour of fewer than two points fails with a subscript error before anything is written.
void writeToothCode(ProgramLines& program, const PulleyParameters& job,
                    std::span<const PathPoint> contour);

// The subscript error of a contour with fewer than two points.
void checkContourPoints(std::span<const PathPoint> contour);

} // namespace pulvane
