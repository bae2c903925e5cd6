#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/tool_path_run.hpp"

#include <string>

namespace pulvane {

// The run's geometry as a DXF drawing (R12, millimetres) for CAD/CAM, laser and waterjet: the
// pulley's outline on layer OUTLINE, the finishing contour on TOOLPATH, the roughing contour on
// ROUGHING (when the run computed one), each a closed polyline whose vertices are the contour's
// points as the G-code writes them; the bore on BORE as a circle of the bore radius, with the
// circle its cutter centre follows when the bore is written; a printed pulley's flange circle on
// FLANGE (a layer the drawing has only then).
std::string drawProfileDxf(const ToolPaths& paths, const PulleyParameters& job, bool includeBore,
                           double flangeDiameter = 0);

} // namespace pulvane
