#pragma once

#include "pulvane/line_writer.hpp"
#include "pulvane/path_point.hpp"
#include "pulvane/progress.hpp"
#include "pulvane/pulley_parameters.hpp"

#include <cstdint>
#include <span>

namespace pulvane {

// WriteToothCode: follows the closed contour (its last point repeats point 0) once per layer down
// to the tooth width, then once more at the full width. lineNumber is the number of the next line
// and is raised by one per line. Approach, plunges and the lines of the last layer are reported to
// progress; within the layered passes only lines whose number is a multiple of 200 are.
// A contour of fewer than two points fails with a subscript error before anything is written.
void writeToothCode(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress,
                    const PulleyParameters& job, std::span<const PathPoint> contour);

// The subscript error of a contour with fewer than two points.
void checkContourPoints(std::span<const PathPoint> contour);

} // namespace pulvane
