#include "pulvane/job_values.hpp"
#include "pulvane/preview_geometry.hpp"
#include "support/error.hpp"
#include "support/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace pulvane;
using support::Error;

TEST(PreviewScale, DefaultJob) {
    const JobFields fields = loadJobFields();
    const PreviewSurface surface;
    const float extent = readPreviewExtent(selectPreviewExtentTexts(fields));
    EXPECT_EQ(support::formatSingle(extent), "15.187"); // 11.937 + 0.25 + 3.0
    const float scale = computePreviewScale(extent, surface);
    EXPECT_EQ(support::formatSingle(scale), "17.4203");
    EXPECT_EQ(formatScaleText(scale, surface), "1:4.609122");
}

TEST(PreviewScale, SearchesDownForLargePulleys) {
    const PreviewSurface surface;
    const float scale = computePreviewScale(1000, surface);
    EXPECT_LT(scale, 1);
    EXPECT_LE(scale * 1000, 264.5f);
    EXPECT_GT((scale + 0.01f) * 1000, 264.5f);
    EXPECT_EQ(computePreviewScale(264.5f, surface), 1.0f); // already fills half the height
}

TEST(PreviewScale, ExtentsThatCannotBeScaledAreInputErrors) {
    const PreviewSurface surface;
    for (float extent : {0.0f, -3.0f, 1e-4f, NAN}) {
        EXPECT_THROW(computePreviewScale(extent, surface), Error) << extent;
    }
    // Half of 23.874 less the allowance, with no cutter: nothing to scale; and a bad allowance.
    for (std::string allowance : {"-11.937", "x"}) {
        JobFields fields = loadJobFields();
        fields.cutterDiameter = std::string("0");
        fields.allowance = std::move(allowance);
        EXPECT_THROW(
            computePreviewScale(readPreviewExtent(selectPreviewExtentTexts(fields)), surface),
            Error);
    }
}

TEST(PreviewGeometry, MappingPutsTheAxisInThePictureCentre) {
    const PreviewSurface surface;
    const PreviewPosition centre = mapToPreview({0, 0}, 17.5f, surface);
    EXPECT_EQ(centre.x, 412.5f);
    EXPECT_EQ(centre.y, 264.5f);
    const PreviewPosition p = mapToPreview({2, 3}, 10, surface);
    EXPECT_EQ(p.x, 432.5f);
    EXPECT_EQ(p.y, 234.5f); // y grows upward
}

TEST(PreviewGeometry, CirclePassPoints) {
    std::vector<PathPoint> circle(1000, PathPoint{7, 7});
    computeCirclePoints(3.175f, circle);
    ASSERT_EQ(circle.size(), 630u); // 629 angles up to 6.28, then point 0 again
    EXPECT_EQ(circle[0], (PathPoint{3.175f, 0}));
    EXPECT_EQ(circle[629], circle[0]);
    // Angles accumulate 0.01 in single precision and the points are not rounded.
    EXPECT_EQ(support::formatSingle(circle[628].x), "3.174984");
    EXPECT_EQ(support::formatSingle(circle[628].y), "-0.009958244");
    for (const PathPoint& p : circle) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 3.175, 1e-5);
    }
}

TEST(PreviewGeometry, FillPointLiesBetweenBoreAndRoot) {
    const PreviewSurface surface;
    const PixelPosition p = computeFillPoint(17.4203f, 3.175f, 10.70497f, surface);
    EXPECT_EQ(p.x, 533); // 412.5 + 55.31 + 65.58
    EXPECT_EQ(p.y, 264); // 264.5 goes to the even neighbour
    EXPECT_THROW(computeFillPoint(17.4203f, -3e8f, 10.7f, surface), Error);
}

TEST(PreviewGeometry, StepsPerYieldFollowTheSlider) {
    const std::int32_t expected[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    for (int value = 0; value <= 6; ++value) {
        EXPECT_EQ(computeStepsPerYield(value), expected[value]) << value;
    }
}
