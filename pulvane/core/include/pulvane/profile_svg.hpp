#pragma once

#include "pulvane/tool_path_run.hpp"

#include <string>

namespace pulvane {

// The run's geometry to scale as an SVG document in millimetres (1 user unit = 1 mm, Y up as on
// the machine): the nominal outline, the roughing and finishing contours, the bore and the circle
// its cutter centre follows. A user can check the profile, print it 1:1 or cut it by laser.
std::string drawProfileSvg(const ToolPaths& paths);

} // namespace pulvane
