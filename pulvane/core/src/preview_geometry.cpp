#include "pulvane/preview_geometry.hpp"

#include "pulvane/geometry_constants.hpp"
#include "support/error.hpp"
#include "support/number_format.hpp"
#include "support/rounding.hpp"
#include "support/single_precision.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace pulvane {
namespace {

using support::toSingle;

constexpr double scaleStep = 0.01;
constexpr double angleStep = 0.01;

[[noreturn]] void failScaleSearch() {
    throw support::Error(support::ErrorKind::InvalidArgument,
                         "invalid argument: the preview extent cannot be scaled");
}

// One step of the search; a step too small to change the scale would never end the search.
float stepScale(float scale, double step) {
    const float next = toSingle(scale + step);
    if (next == scale) {
        failScaleSearch();
    }
    return next;
}

} // namespace

float computePreviewExtent(double outsideDiameter, double allowance, double cutterDiameter) {
    return toSingle(outsideDiameter / 2 + allowance + cutterDiameter);
}

float computePreviewScale(float extent, const PreviewSurface& surface) {
    if (!(extent > 0)) {
        failScaleSearch();
    }
    const float halfHeight = toSingle(double{surface.height} / 2);
    float scale = 1;
    float reach = extent;
    if (extent > halfHeight) {
        while (reach > halfHeight) {
            scale = stepScale(scale, -scaleStep);
            reach = toSingle(double{scale} * extent);
        }
    } else {
        while (reach < halfHeight) {
            scale = stepScale(scale, scaleStep);
            reach = toSingle(double{scale} * extent);
        }
    }
    return scale;
}

PreviewPosition mapToPreview(PathPoint point, float scale, const PreviewSurface& surface) {
    return {surface.width / 2 + scale * point.x, surface.height / 2 - scale * point.y};
}

std::string formatScaleText(float scale, const PreviewSurface& surface) {
    return "1:" + support::formatSingle(scale * surface.pixelSize);
}

void computeCirclePoints(float radius, std::vector<PathPoint>& target) {
    target.clear();
    float angle = 0;
    while (twoPiApprox > angle) {
        if (target.size() > std::size_t{std::numeric_limits<std::int16_t>::max()}) {
            throw support::Error(support::ErrorKind::Overflow, "overflow: too many circle points");
        }
        target.push_back({toSingle(radius * std::cos(double{angle})),
                          toSingle(radius * std::sin(double{angle}))});
        angle = toSingle(angle + angleStep);
    }
    target.push_back(target.front());
}

std::int32_t computeStepsPerYield(int sliderValue) {
    return support::toInt32(std::pow(10.0, sliderValue));
}

PixelPosition computeFillPoint(float scale, float boreRadius, float rootRadius,
                               const PreviewSurface& surface) {
    const float x = surface.width / 2 + scale * boreRadius + scale * (rootRadius - boreRadius) / 2;
    const float y = surface.height / 2;
    return {support::toInt32(x), support::toInt32(y)};
}

} // namespace pulvane
