#include "pulvane/tool_path_run.hpp"

#include "pulvane/messages.hpp"
#include "pulvane/tooth_gap_path.hpp"
#include "support/error.hpp"
#include "support/single_precision.hpp"

namespace pulvane {
namespace {

void computeAndDrawCircle(float radius, std::vector<PathPoint>& target, RunObserver& observer,
                          PreviewColour colour, float scale) {
    computeCirclePoints(radius, target);
    observer.drawPath(target, colour, scale);
}

void computeAndDrawContour(std::int16_t toothCount, const GrooveProfile& profile, float offset,
                           std::vector<PathPoint>& target, RunObserver& observer,
                           PreviewColour colour, float scale) {
    target = computeToothGapContour(toothCount, profile, offset);
    observer.drawPath(target, colour, scale);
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

    observer.beginRun();
    // The fields do not change during a run, so one scale serves every pass and the fill point.
    const float scale = computePreviewScale(readPreviewExtent(fields), surface);
    observer.startPreview(formatScaleText(scale, surface));
    const std::int16_t toothCount = readToothCount(fields.toothCount);
    computeAndDrawContour(toothCount, profile, 0, paths.nominalProfile, observer, outlineColour,
                          scale);
    const float boreRadius = readBoreRadius(fields);
    const float boreToolRadius = support::toSingle(double{boreRadius} - toolRadius);
    computeAndDrawCircle(boreRadius, paths.boreCircle, observer, outlineColour, scale);
    computeAndDrawCircle(boreToolRadius, paths.boreToolCircle, observer, finishingColour, scale);
    if (fields.finishing) {
        computeAndDrawContour(toothCount, profile, roughingOffset, paths.roughingPath, observer,
                              roughingColour, scale);
    } else {
        paths.roughingPath.clear();
    }
    const ContourConstruction finishing = constructToothGap(toothCount, profile, toolRadius);
    paths.rootRadius = finishing.rootRadius;
    paths.finishingPath = buildToothGapContour(finishing, sampleHalfGap(finishing));
    observer.drawPath(paths.finishingPath, finishingColour, scale);

    const PixelPosition fillPoint = computeFillPoint(scale, boreRadius, paths.rootRadius, surface);
    if (boreRadius < paths.rootRadius) {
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
