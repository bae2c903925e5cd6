#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/pulley_body.hpp"
#include "pulvane/tool_path_run.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace pulvane {

// The files a run's geometry goes out as, besides its G-code.
enum class GeometryKind { Svg, Dxf, Stl };

// The geometry file a path names by its extension (.svg, .dxf, .stl in any case); none for any
// other name, which the output writes as G-code.
std::optional<GeometryKind> findGeometryKind(const std::filesystem::path& target);

// The whole file of that kind for a complete run. The job is checked as the G-code's is, and a
// body that cannot exist is refused: JobRefused.
// A printed pulley's parts go into the STL and its flange into the DXF.
std::string drawGeometry(GeometryKind kind, const ToolPaths& paths, const PulleyParameters& job,
                         bool includeBore, const PulleyBody& body = {});

// Draws the file, then replaces the target with it (support::replaceFile): nothing is written
// when the job is refused, and a failed write leaves an existing file as it was.
void writeGeometryFile(const std::filesystem::path& target, GeometryKind kind,
                       const ToolPaths& paths, const PulleyParameters& job, bool includeBore);

} // namespace pulvane
