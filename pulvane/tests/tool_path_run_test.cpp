#include "pulvane/messages.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/number_format.hpp"

#include <gtest/gtest.h>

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
    fields.cutterDiameter = "0";
    fields.allowance = "-11.937";
    RecordingObserver observer;
    ToolPaths paths;
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::InputError);
    EXPECT_EQ(observer.events, std::vector<std::string>{"begin"});
}
