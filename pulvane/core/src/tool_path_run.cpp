#include "pulvane/tool_path_run.hpp"

#include "pulvane/messages.hpp"
#include "support/error.hpp"
#include "support/single_precision.hpp"

namespace pulvane {
namespace {

PathDrawer drawWith(RunObserver& observer, PreviewColour colour) {
    return [&observer, colour](std::span<const PathPoint> points) {
        observer.drawPath(points, colour);
    };
}

void computeAndDrawCircle(float radius, std::vector<PathPoint>& target, RunObserver& observer,
                          PreviewColour colour) {
    computeCirclePoints(radius, target);
    observer.drawPath(target, colour);
}

RunOutcome computePaths(const JobFields& fields, const PreviewSurface& surface, ToolPaths& paths,
                        RunObserver& observer) {
    if (fields.grooveIndex == -1) {
        return RunOutcome::GrooveMissing;
    }
    const GrooveProfile profile = lookUpGroove(fields.grooveIndex);
    const float toolRadius = readToolRadius(fields);
    const float roughingOffset = readRoughingOffset(fields, toolRadius);
    if (toolRadius > profile.grooveArcRadius) {
        return RunOutcome::CutterTooLarge;
    }
    if (roughingOffset > profile.grooveArcRadius && fields.finishing) {
        return RunOutcome::AllowanceTooLarge;
    }

    observer.startPreview(formatScaleText(computePreviewScale(fields, surface), surface));
    computeToothGapContour(fields.toothCount, profile, 0, paths.nominalProfile, paths.work,
                           drawWith(observer, outlineColour));
    const float boreRadius = readBoreRadius(fields);
    const float boreToolRadius = support::toSingle(double{boreRadius} - toolRadius);
    computeAndDrawCircle(boreRadius, paths.boreCircle, observer, outlineColour);
    computeAndDrawCircle(boreToolRadius, paths.boreToolCircle, observer, finishingColour);
    if (fields.finishing) {
        computeToothGapContour(fields.toothCount, profile, roughingOffset, paths.roughingPath,
                               paths.work, drawWith(observer, roughingColour));
    } else {
        paths.roughingPath.clear();
    }
    computeToothGapContour(fields.toothCount, profile, toolRadius, paths.finishingPath, paths.work,
                           drawWith(observer, finishingColour));

    const float rootRadius = paths.work.construction.rootRadius;
    const PixelPosition fillPoint =
        computeFillPoint(computePreviewScale(fields, surface), boreRadius, rootRadius, surface);
    if (boreRadius < rootRadius) {
        observer.fillBody(fillPoint, outlineColour);
    }
    return RunOutcome::Completed;
}

} // namespace

std::string_view describeRunOutcome(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Completed:
        return {};
    case RunOutcome::GrooveMissing:
        return messages::grooveMissing;
    case RunOutcome::CutterTooLarge:
        return messages::cutterTooLarge;
    case RunOutcome::AllowanceTooLarge:
        return messages::allowanceTooLarge;
    case RunOutcome::InputError:
        break;
    }
    return messages::parametersIncorrect;
}

RunOutcome runToolPath(const JobFields& fields, const PreviewSurface& surface, ToolPaths& paths,
                       RunObserver& observer) {
    try {
        return computePaths(fields, surface, paths, observer);
    } catch (const support::Error&) {
        return RunOutcome::InputError;
    }
}

} // namespace pulvane
