#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/pulley_body.hpp"
#include "pulvane/tool_path_run.hpp"

#include <cstdint>
#include <string>

namespace pulvane {

// The pulley body of toothCount teeth as a binary STL in millimetres, for slicers and CAM: the
// outline extruded from Z 0 to the tooth width, with the bore as a hole when it is written. The
// mesh is closed and its facets face outward. A bore that reaches the tooth gaps leaves no body:
// JobRefused.
std::string buildBodyStl(const ToolPaths& paths, std::int16_t toothCount,
                         const PulleyParameters& job, bool includeBore);

// The same body with a printed pulley's flanges and hub (pulley_body.hpp), one closed mesh facing
// outward; parts that do not fit it are refused (checkPulleyBody). Without parts, buildBodyStl.
std::string buildPulleyStl(const ToolPaths& paths, std::int16_t toothCount,
                           const PulleyParameters& job, bool includeBore, const PulleyBody& body);

} // namespace pulvane
