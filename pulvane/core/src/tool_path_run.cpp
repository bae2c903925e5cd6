#include "pulvane/tool_path_run.hpp"

#include "pulvane/groove_contour.hpp"
#include "pulvane/job_values.hpp"
#include "pulvane/messages.hpp"
#include "support/error.hpp"
#include "support/single_precision.hpp"

#include <new>
#include <utility>

namespace pulvane {
namespace {

// One run: what it reads, what it writes, and the scale search every drawing step repeats.
class ToolPathRun {
  public:
    ToolPathRun(const JobFields& fields, const PreviewSurface& surface, ToolPaths& paths,
                RunObserver& observer)
        : fields_(fields), surface_(surface), paths_(paths), observer_(observer),
          extentTexts_(selectPreviewExtentTexts(fields)) {}

    RunOutcome computePaths() {
        if (fields_.grooveIndex == -1) {
            return RunOutcome::GrooveMissing;
        }
        const GrooveType& groove = findGrooveType(fields_.grooveIndex);
        const float cornerRadius = findGrooveCornerRadius(groove);
        const float toolRadius = readToolRadius(fields_);
        const float roughingOffset = readRoughingOffset(fields_, toolRadius);
        if (toolRadius > cornerRadius) {
            return RunOutcome::CutterTooLarge;
        }
        if (roughingOffset > cornerRadius && fields_.finishing) {
            return RunOutcome::AllowanceTooLarge;
        }

        observer_.beginRun();
        observer_.startPreview(formatScaleText(searchScale(), surface_));
        const std::int16_t toothCount = readInt16(fields_.toothCount);
        paths_.toothCount = toothCount;
        paths_.toothCountWarning = warnAboutToothCount(groove, toothCount);
        drawContour(toothCount, groove, 0, paths_.nominalProfile, outlineColour);
        const float boreRadius = readBoreRadius(fields_);
        const float boreToolRadius = support::toSingle(double{boreRadius} - toolRadius);
        drawCircle(boreRadius, paths_.boreCircle, outlineColour);
        drawCircle(boreToolRadius, paths_.boreToolCircle, finishingColour);
        if (fields_.finishing) {
            drawContour(toothCount, groove, roughingOffset, paths_.roughingPath, roughingColour);
        } else {
            paths_.roughingPath.clear();
        }
        GrooveContour finishing = computeGrooveContour(groove, toothCount, toolRadius);
        paths_.rootRadius = finishing.rootRadius;
        paths_.finishingPath = std::move(finishing.points);
        observer_.drawPath(paths_.finishingPath, finishingColour, searchScale());

        // Only the x of the fill point depends on the scale, and nothing runs between the two
        // coordinates that could change a field: one search serves both.
        const PixelPosition fillPoint =
            computeFillPoint(searchScale(), boreRadius, paths_.rootRadius, surface_);
        if (boreRadius < paths_.rootRadius) {
            observer_.fillBody(fillPoint, outlineColour);
        }
        return RunOutcome::Completed;
    }

  private:
    // The fields stay editable while a pass draws, so the scale is never kept from one use to
    // the next.
    float searchScale() {
        observer_.readExtentTexts(extentTexts_);
        return computePreviewScale(readPreviewExtent(extentTexts_), surface_);
    }

    void drawCircle(float radius, std::vector<PathPoint>& target, PreviewColour colour) {
        computeCirclePoints(radius, target);
        observer_.drawPath(target, colour, searchScale());
    }

    void drawContour(std::int16_t toothCount, const GrooveType& groove, float offset,
                     std::vector<PathPoint>& target, PreviewColour colour) {
        target = computeGrooveContour(groove, toothCount, offset).points;
        observer_.drawPath(target, colour, searchScale());
    }

    const JobFields& fields_;
    const PreviewSurface& surface_;
    ToolPaths& paths_;
    RunObserver& observer_;
    PreviewExtentTexts extentTexts_;
};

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
    case RunOutcome::OutOfMemory:
        break;
    }
    return messages::parametersIncorrect;
}

RunOutcome runToolPath(const JobFields& fields, const PreviewSurface& surface, ToolPaths& paths,
                       RunObserver& observer) {
    try {
        return ToolPathRun(fields, surface, paths, observer).computePaths();
    } catch (const support::Error&) {
        return RunOutcome::InputError;
    } catch (const std::bad_alloc&) {
        // A job too large for memory is one the user can make smaller; the program goes on.
        return RunOutcome::OutOfMemory;
    }
}

} // namespace pulvane
