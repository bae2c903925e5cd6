#include "pulvane/groove_contour.hpp"
#include "pulvane/groove_types.hpp"
#include "pulvane/job_fields.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using namespace pulvane;

namespace {

const GrooveType& typeNamed(std::string_view name) {
    return findGrooveType(findGrooveIndex(name));
}

double radiusOf(const PathPoint& p) {
    return std::hypot(double{p.x}, double{p.y});
}

} // namespace

// The list keeps its five HTD rows in their places and the default, then the straight-sided
// grooves; a name outside the list selects nothing.
TEST(GrooveTypes, ListOrderAndNames) {
    const std::string_view names[] = {"HTD-3M", "HTD-5M", "HTD-8M", "HTD-14M", "HTD-20M",
                                      "MXL",    "XL",     "L",      "H"};
    ASSERT_EQ(grooveNames.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(grooveNames[i], names[i]);
        EXPECT_EQ(findGrooveIndex(names[i]), static_cast<int>(i));
        EXPECT_EQ(findGrooveType(static_cast<int>(i)).shape,
                  i < 5 ? GrooveShape::HtdArcs : GrooveShape::Trapezoid);
    }
    EXPECT_EQ(grooveNames[defaultGrooveIndex], "HTD-5M");
    EXPECT_EQ(findGrooveIndex("mxl"), -1);
    EXPECT_THROW(findGrooveType(9), support::Error);
}

// Outside diameter teeth x pitch / pi - 2 x pitch-line differential, shown to 3 decimals; the
// groove arc diameter shown is twice the root radius, the largest cutter that reaches the root.
TEST(GrooveTypes, DisplaysOfTheStraightSidedGrooves) {
    const struct {
        std::string_view name;
        const char* teeth;
        const char* outside;
        const char* arc;
    } cases[] = {
        {"MXL", "20", "12.428", "0.5"},
        {"XL", "10", "15.662", "0.82"},
        {"L", "20", "59.876", "2.38"},
        {"H", "10", "39.053", "3.2"},
    };
    for (const auto& c : cases) {
        JobFields fields;
        fields.grooveIndex = findGrooveIndex(c.name);
        fields.toothCount = c.teeth;
        refreshOutsideDiameter(fields);
        refreshGrooveArcDiameter(fields);
        EXPECT_EQ(fields.outsideDiameter, c.outside) << c.name;
        EXPECT_EQ(fields.grooveArcDiameter, c.arc) << c.name;
    }
}

// The outline reaches the outside circle and the groove's depth below it (to the rounding of two
// coordinates to 0.01 mm, twice for a turned gap); gap t is gap 0 turned
// by exactly t x 360 degrees / teeth (to the 0.01 mm of rounding); each cutter path lies its
// offset outside the outline, at the root and on the rim.
TEST(GrooveTypes, StraightSidedContours) {
    for (const std::string_view name : {"MXL", "XL", "L", "H"}) {
        const GrooveType& type = typeNamed(name);
        for (const std::int16_t teeth : {std::int16_t{17}, std::int16_t{40}}) {
            const double outside =
                teeth * type.pitch / std::numbers::pi / 2 - type.pitchLineDifferential;
            for (const float offset : {0.0f, 0.1f}) {
                const GrooveContour c = computeGrooveContour(type, teeth, offset);
                const auto [inner, outer] = std::ranges::minmax(c.points, {}, radiusOf);
                EXPECT_NEAR(radiusOf(outer), outside + offset, 0.015) << name << teeth;
                EXPECT_NEAR(radiusOf(inner), outside - type.groove.depth + offset, 0.015) << name;
                EXPECT_NEAR(c.rootRadius, outside - type.groove.depth + offset, 1e-5) << name;
                ASSERT_EQ((c.points.size() - 1) % teeth, 0u);
                EXPECT_EQ(c.points.front(), c.points.back());
                const std::size_t gap = (c.points.size() - 1) / teeth;
                for (int t : {1, teeth / 2, teeth - 1}) {
                    const double a = -2 * std::numbers::pi * t / teeth;
                    for (std::size_t m = 0; m < gap; m += 7) {
                        const PathPoint& p = c.points[m];
                        const PathPoint& q = c.points[t * gap + m];
                        EXPECT_NEAR(q.x, std::cos(a) * p.x - std::sin(a) * p.y, 0.011) << name;
                        EXPECT_NEAR(q.y, std::sin(a) * p.x + std::cos(a) * p.y, 0.011) << name;
                    }
                }
            }
        }
    }
}

// A cutter wider than the root fillet is refused as the window refuses a cutter wider than the
// groove arc; fewer teeth than the standard lists still give a contour, with the warning.
TEST(GrooveTypes, CutterChecksAndTheToothCountWarning) {
    JobFields fields = loadJobFields();
    fields.grooveIndex = findGrooveIndex("MXL");
    fields.toothCount = "20";
    refreshOutsideDiameter(fields);
    fields.cutterDiameter = "0.52";
    ToolPaths paths;
    RunObserver observer;
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::CutterTooLarge);
    fields.cutterDiameter = "0.5";
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::Completed);
    EXPECT_EQ(paths.toothCountWarning, "");
    fields.toothCount = "9";
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::Completed);
    EXPECT_EQ(paths.toothCountWarning, "齿数少于该槽型的最少齿数10");
    EXPECT_EQ(paths.toothCount, 9);
    // So few teeth that the grooves run into each other: no pulley.
    fields.toothCount = "3";
    EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, observer), RunOutcome::InputError);
    // HTD rows carry no minimum: their jobs write as they always did.
    fields.grooveIndex = findGrooveIndex("HTD-14M");
    fields.toothCount = "25";
    EXPECT_EQ(warnAboutToothCount(findGrooveType(fields.grooveIndex), 25), "");
}
