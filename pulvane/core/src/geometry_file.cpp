#include "pulvane/geometry_file.hpp"

#include "pulvane/body_stl.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/profile_dxf.hpp"
#include "pulvane/profile_svg.hpp"
#include "support/file_replacement.hpp"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

namespace pulvane {
namespace {

struct GeometryExtension {
    std::wstring_view extension;
    GeometryKind kind;
};
constexpr std::array<GeometryExtension, 3> extensions{{
    {L".svg", GeometryKind::Svg},
    {L".dxf", GeometryKind::Dxf},
    {L".stl", GeometryKind::Stl},
}};

} // namespace

std::optional<GeometryKind> findGeometryKind(const std::filesystem::path& target) {
    std::wstring extension = target.extension().wstring();
    std::ranges::transform(extension, extension.begin(),
                           [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    for (const GeometryExtension& e : extensions) {
        if (e.extension == extension) {
            return e.kind;
        }
    }
    return std::nullopt;
}

std::string drawGeometry(GeometryKind kind, const ToolPaths& paths, const PulleyParameters& job,
                         bool includeBore, const PulleyBody& body) {
    switch (kind) {
    case GeometryKind::Svg:
        return drawProfileSvg(paths);
    case GeometryKind::Dxf:
        checkJob(job, includeBore, {paths.roughingPath, paths.finishingPath});
        checkPulleyBody(body, paths, job, includeBore);
        return drawProfileDxf(paths, job, includeBore, body.flangeDiameter);
    case GeometryKind::Stl:
        checkJob(job, includeBore, {paths.roughingPath, paths.finishingPath});
        return buildPulleyStl(paths, paths.toothCount, job, includeBore, body);
    }
    return {};
}

void writeGeometryFile(const std::filesystem::path& target, GeometryKind kind,
                       const ToolPaths& paths, const PulleyParameters& job, bool includeBore) {
    support::checkOutputTarget(target);
    support::replaceFile(target, drawGeometry(kind, paths, job, includeBore));
}

} // namespace pulvane
