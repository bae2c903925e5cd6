#include "pulvane/messages.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/number_format.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace pulvane;

namespace {

// Records what a run draws, in order.
struct RecordingObserver : RunObserver {
    std::vector<std::string> events;
    void beginRun() override { events.push_back("begin"); }
    void startPreview(std::string_view scaleText) override {
        events.push_back("scale " + std::string(scaleText));
    }
    void drawPath(std::span<const PathPoint> points, PreviewColour colour, float scale) override {
        events.push_back("path " + std::to_string(points.size()) + " " + name(colour) + " " +
                         support::formatSingle(scale));
    }
    void fillBody(PixelPosition start, PreviewColour colour) override {
        events.push_back("fill " + std::to_string(start.x) + "," + std::to_string(start.y) + " " +
                         name(colour));
    }
    static std::string name(PreviewColour c) {
        return std::to_string(c.red) + "/" + std::to_string(c.green) + "/" + std::to_string(c.blue);
    }
};

// A user who edits the extent fields while the passes draw: once `pathsBeforeEdit` paths are
// drawn, the fields show the edited texts.
struct EditingObserver : RecordingObserver {
    std::size_t pathsBeforeEdit = 0;
    PreviewExtentTexts edited;
    std::size_t pathsDrawn = 0;
    void readExtentTexts(PreviewExtentTexts& texts) override {
        if (pathsDrawn >= pathsBeforeEdit) {
            texts = edited;
        }
    }
    void drawPath(std::span<const PathPoint> points, PreviewColour colour, float scale) override {
        ++pathsDrawn;
        RecordingObserver::drawPath(points, colour, scale);
    }
};

RunOutcome runWith(const JobFields& fields, ToolPaths& paths) {
    RunObserver quiet;
    return runToolPath(fields, PreviewSurface{}, paths, quiet);
}

} // namespace

TEST(ToolPathRun, DefaultJobDrawsInOrder) {
    RecordingObserver observer;
    ToolPaths paths;
    ASSERT_EQ(runToolPath(loadJobFields(), PreviewSurface{}, paths, observer),
              RunOutcome::Completed);
    const std::vector<std::string> expected = {
        "begin",
        "scale 1:4.609122",
        "path 7096 255/255/0 17.4203",
        "path 630 255/255/0 17.4203",
        "path 630 255/255/255 17.4203",
        "path 8026 255/255/255 17.4203",
        "fill 533,264 255/255/0",
    };
    EXPECT_EQ(observer.events, expected);
    EXPECT_EQ(paths.finishingPath.size(), 8026u);
    EXPECT_TRUE(paths.roughingPath.empty());
    EXPECT_EQ(support::formatSingle(paths.rootRadius), "10.70497");
    EXPECT_EQ(paths.boreToolCircle[0], (PathPoint{1.675f, 0}));
}

TEST(ToolPathRun, FinishingRunsAddTheRoughingContourAndAWideBoreSkipsTheFill) {
    JobFields fields = loadJobFields();
    fields.finishing = true;
    fields.cutterDiameter = "2";
    fields.boreDiameter = "30";
    RecordingObserver observer;
    ToolPaths paths;
    ASSERT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::Completed);
    ASSERT_EQ(observer.events.size(), 7u);
    EXPECT_NE(observer.events[5].find(" 0/0/255 "), std::string::npos);
    EXPECT_EQ(observer.events[6].substr(0, 5), "path ");
    EXPECT_FALSE(paths.roughingPath.empty());
    EXPECT_NE(paths.roughingPath.size(), paths.finishingPath.size());
}

TEST(ToolPathRun, ChecksComeFirstAndLeaveThePathsAlone) {
    ToolPaths paths;
    ASSERT_EQ(runWith(loadJobFields(), paths), RunOutcome::Completed);
    const std::vector<PathPoint> before = paths.finishingPath;

    const struct {
        void (*edit)(JobFields&);
        RunOutcome outcome;
    } cases[] = {
        {[](JobFields& f) { f.grooveIndex = -1; }, RunOutcome::GrooveMissing},
        {[](JobFields& f) { f.cutterDiameter = "3.2"; }, RunOutcome::CutterTooLarge},
        {[](JobFields& f) { f.grooveIndex = 5; }, RunOutcome::CutterTooLarge}, // the empty row
        // 1.5 + 0.25 > 1.56, refused only when the teeth are finished.
        {[](JobFields& f) { f.finishing = true; }, RunOutcome::AllowanceTooLarge},
        {[](JobFields& f) { f.cutterDiameter = "abc"; }, RunOutcome::InputError},
        // The allowance is converted even with the box clear.
        {[](JobFields& f) { f.allowance = "abc"; }, RunOutcome::InputError},
    };
    for (const auto& c : cases) {
        JobFields fields = loadJobFields();
        c.edit(fields);
        EXPECT_EQ(runWith(fields, paths), c.outcome);
        EXPECT_EQ(paths.finishingPath, before);
    }
    EXPECT_EQ(describeRunOutcome(RunOutcome::GrooveMissing), messages::grooveMissing);
    EXPECT_EQ(describeRunOutcome(RunOutcome::CutterTooLarge), messages::cutterTooLarge);
    EXPECT_EQ(describeRunOutcome(RunOutcome::AllowanceTooLarge), messages::allowanceTooLarge);
    EXPECT_EQ(describeRunOutcome(RunOutcome::InputError), "参数不正确，请重新输入");
}

TEST(ToolPathRun, LimitsPassOnEquality) {
    ToolPaths paths;
    JobFields fields = loadJobFields();
    fields.cutterDiameter = "3.12"; // exactly the groove arc diameter
    EXPECT_EQ(runWith(fields, paths), RunOutcome::Completed);
    fields.cutterDiameter = "3.0";
    fields.allowance = "0.06";
    fields.finishing = true;
    EXPECT_EQ(runWith(fields, paths), RunOutcome::Completed);
}

TEST(ToolPathRun, GeometryAndConversionErrorsAreInputErrors) {
    for (const char* teeth : {"", "0", "1", "2", "abc", "40000"}) {
        JobFields fields = loadJobFields();
        fields.toothCount = teeth;
        ToolPaths paths;
        EXPECT_EQ(runWith(fields, paths), RunOutcome::InputError) << teeth;
    }
    JobFields fields = loadJobFields();
    fields.cutterDiameter = "0";
    fields.allowance = "-20"; // the preview extent is negative
    ToolPaths paths;
    EXPECT_EQ(runWith(fields, paths), RunOutcome::InputError);
}

TEST(ToolPathRun, ARunWithoutFinishingEmptiesTheRoughingContour) {
    JobFields fields = loadJobFields();
    fields.cutterDiameter = "2";
    fields.finishing = true;
    ToolPaths paths;
    ASSERT_EQ(runWith(fields, paths), RunOutcome::Completed);
    ASSERT_FALSE(paths.roughingPath.empty());
    fields.finishing = false;
    ASSERT_EQ(runWith(fields, paths), RunOutcome::Completed);
    EXPECT_TRUE(paths.roughingPath.empty());
}

TEST(ToolPathRun, AnExtentThatCannotBeScaledFailsAfterTheChecksBeforeAnyDrawing) {
    JobFields fields = loadJobFields();
    fields.cutterDiameter = "1";
    fields.allowance = "-12.937"; // half the outside diameter and the 1 mm cutter: nothing
    RecordingObserver observer;
    ToolPaths paths;
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::InputError);
    EXPECT_EQ(observer.events, std::vector<std::string>{"begin"});
}

TEST(ToolPathRun, EachPassTakesTheScaleOfTheFieldsAsTheyAreWhenItStarts) {
    // A cutter of 1 mm typed while the outline draws: 11.937 + 0.25 + 1 fills half the picture's
    // 264.5 pixels at 20.06 pixels per millimetre (20.06036 once the 0.01 steps add up in single
    // precision). The scale text and the outline keep the scale
    // of the run's start; the cutter radius of the run stays the one checked at its start.
    EditingObserver observer;
    observer.pathsBeforeEdit = 1;
    observer.edited = {"23.874", "0.25", "1"};
    ToolPaths paths;
    ASSERT_EQ(runToolPath(loadJobFields(), PreviewSurface{}, paths, observer),
              RunOutcome::Completed);
    const std::vector<std::string> expected = {
        "begin",
        "scale 1:4.609122",
        "path 7096 255/255/0 17.4203",
        "path 630 255/255/0 20.06036",
        "path 630 255/255/255 20.06036",
        "path 8026 255/255/255 20.06036",
        "fill 552,264 255/255/0", // 412.5 + 20.06 * (3.175 + (10.70497 - 3.175) / 2)
    };
    EXPECT_EQ(observer.events, expected);

    // An outside diameter that follows a tooth count of 30 (47.748) from the roughing pass on.
    JobFields fields = loadJobFields();
    fields.finishing = true;
    fields.cutterDiameter = "2";
    EditingObserver later;
    later.pathsBeforeEdit = 3;
    later.edited = {"47.748", "0.25", "2"};
    ASSERT_EQ(runToolPath(fields, PreviewSurface{}, paths, later), RunOutcome::Completed);
    ASSERT_EQ(later.events.size(), 8u);
    const std::string before = " 18.65033"; // 264.5 / (11.937 + 0.25 + 2) = 18.644
    const std::string after = " 10.13014";  // 264.5 / (23.874 + 0.25 + 2) = 10.125
    for (std::size_t i = 2; i < 7; ++i) {
        const std::string& event = later.events[i];
        EXPECT_EQ(event.substr(event.rfind(' ')), i < 5 ? before : after) << event;
    }
}

TEST(ToolPathRun, AnExtentFieldThatNoLongerConvertsStopsTheRunKeepingWhatWasDrawn) {
    ToolPaths paths;
    ASSERT_EQ(runWith(loadJobFields(), paths), RunOutcome::Completed);
    const std::vector<PathPoint> finishingBefore = paths.finishingPath;
    const PreviewExtentTexts bad[] = {
        {"23.874", "0.25", "abc"},
        {"23.874", "", "3.0"},
        {"-", "0.25", "3.0"},
        {"-20", "0.25", "3.0"}, // converts, but no scale fills half the picture
    };
    for (const PreviewExtentTexts& texts : bad) {
        EditingObserver observer;
        observer.pathsBeforeEdit = 2;
        observer.edited = texts;
        paths.nominalProfile.clear();
        paths.boreCircle.clear();
        paths.boreToolCircle.clear();
        EXPECT_EQ(runToolPath(loadJobFields(), PreviewSurface{}, paths, observer),
                  RunOutcome::InputError);
        const std::vector<std::string> expected = {
            "begin",
            "scale 1:4.609122",
            "path 7096 255/255/0 17.4203",
            "path 630 255/255/0 17.4203",
        };
        EXPECT_EQ(observer.events, expected) << texts.cutterDiameter;
        EXPECT_EQ(paths.nominalProfile.size(), 7096u);
        EXPECT_EQ(paths.boreCircle.size(), 630u);
        // The bore tool circle was computed before its pass failed to find a scale.
        EXPECT_EQ(paths.boreToolCircle.size(), 630u);
        EXPECT_EQ(paths.finishingPath, finishingBefore);
    }
}

TEST(ToolPathRun, ACutterWithoutDiameterFailsBeforeAnyDrawing) {
    JobFields fields = loadJobFields();
    fields.cutterDiameter = "0";
    RecordingObserver observer;
    ToolPaths paths;
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::InputError);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(describeRunOutcome(RunOutcome::InputError), messages::parametersIncorrect);
}

// Memory that runs out while a contour is computed or handed over ends the run, not the program;
// the window tells it with its message for bad parameters.
TEST(ToolPathRun, RunningOutOfMemoryIsTheRunsError) {
    struct ExhaustingObserver : RecordingObserver {
        void drawPath(std::span<const PathPoint>, PreviewColour, float) override {
            throw std::bad_alloc();
        }
    } observer;
    ToolPaths paths;
    EXPECT_EQ(runToolPath(loadJobFields(), PreviewSurface{}, paths, observer),
              RunOutcome::OutOfMemory);
    EXPECT_EQ(describeRunOutcome(RunOutcome::OutOfMemory), messages::parametersIncorrect);
    // The next run starts afresh.
    RecordingObserver next;
    EXPECT_EQ(runToolPath(loadJobFields(), PreviewSurface{}, paths, next), RunOutcome::Completed);
}
