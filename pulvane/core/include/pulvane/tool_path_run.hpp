#pragma once

#include "pulvane/job_fields.hpp"
#include "pulvane/path_point.hpp"
#include "pulvane/preview_geometry.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pulvane {

// Everything a tool-path run computes. The roughing and finishing contours are what the output
// writes; a run without the finishing box empties the roughing contour, so that a later output
// can never cut an older job's roughing pass.
struct ToolPaths {
    std::vector<PathPoint> nominalProfile;
    std::vector<PathPoint> boreCircle;
    std::vector<PathPoint> boreToolCircle;
    std::vector<PathPoint> roughingPath;
    std::vector<PathPoint> finishingPath;
    float rootRadius = 0;        // RootRadius of the finishing contour
    std::int16_t toothCount = 0; // the teeth the contours were computed for
    // Fewer teeth than the belt's standard lists: the job is written, with this warning.
    std::string toothCountWarning;
};

// Where a run's drawing goes; the window draws, animated, and lets pending events run.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    // The checks have passed: the window disables its commands until the run ends.
    virtual void beginRun() {}
    // The preview's scale is searched afresh each time the scale text, a pass or the fill point
    // needs it, from the extent texts this brings up to date: the window hands over its fields as
    // they are now, so edits made while a pass draws set the scale of the passes after it. Left
    // alone, the texts stay those the run started with.
    virtual void readExtentTexts([[maybe_unused]] PreviewExtentTexts& texts) {}
    // The preview is cleared and shows the scale text, before the first contour.
    virtual void startPreview([[maybe_unused]] std::string_view scaleText) {}
    // A closed list of points in millimetres, drawn at scale pixels per millimetre.
    virtual void drawPath([[maybe_unused]] std::span<const PathPoint> points,
                          [[maybe_unused]] PreviewColour colour, [[maybe_unused]] float scale) {}
    // Flood-fills the pulley body from a point between the bore and the gap root.
    virtual void fillBody([[maybe_unused]] PixelPosition start,
                          [[maybe_unused]] PreviewColour colour) {}
};

enum class RunOutcome {
    Completed,
    GrooveMissing,     // no groove type chosen
    CutterTooLarge,    // cutter radius above the groove arc radius
    AllowanceTooLarge, // finishing, and cutter radius plus allowance above the groove arc radius
    InputError,        // a field that does not convert, or geometry that does not exist
    OutOfMemory,       // a job too large for memory; the window tells it as an input error
};

// The message a run's outcome shows; empty for a completed run.
std::string_view describeRunOutcome(RunOutcome outcome);

// The tool-path run of "生成刀具路径": the checks, then the outline, the bore circles, the
// roughing contour (finishing only) and the finishing contour, each handed to the observer as
// soon as it is computed, with the scale searched at that moment, and the body fill. Each field's
// text is converted to its value at the step that first needs it, so a bad field fails where it
// always has. A failed check leaves paths untouched; a later error, also an extent text that no
// longer converts when a pass starts, leaves what was computed and drawn so far. Failures of the
// observer itself pass through.
RunOutcome runToolPath(const JobFields& fields, const PreviewSurface& surface, ToolPaths& paths,
                       RunObserver& observer);

} // namespace pulvane
