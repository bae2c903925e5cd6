#include "glyphmill/outline_flattening.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glyphmill::FlatPath;
using glyphmill::FlatPoint;
using glyphmill::GlyphOutline;
using glyphmill::OutlinePoint;
using Kind = glyphmill::OutlinePointKind;

namespace {

double distanceToSegment(const FlatPoint& p, const FlatPoint& a, const FlatPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToPath(const FlatPoint& p, const FlatPath& path) {
    double best = INFINITY;
    for (std::size_t j = 1; j < path.size(); ++j) {
        best = std::min(best, distanceToSegment(p, path[j - 1], path[j]));
    }
    return best;
}

FlatPoint cubicAt(const std::array<FlatPoint, 4>& c, double t) {
    const double u = 1 - t;
    return {
        u * u * u * c[0].x + 3 * t * u * u * c[1].x + 3 * t * t * u * c[2].x + t * t * t * c[3].x,
        u * u * u * c[0].y + 3 * t * u * u * c[1].y + 3 * t * t * u * c[2].y + t * t * t * c[3].y};
}

TEST(OutlineFlattening, EveryPointOfTheCurveLiesWithinTheToleranceOfThePath) {
    // An S of one cubic, as CFF fonts draw them, closed by a straight line.
    const std::array<FlatPoint, 4> s = {{{0, 0}, {900, 40}, {-300, 700}, {600, 800}}};
    const GlyphOutline outline{{{{0, 0, Kind::OnCurve},
                                 {900, 40, Kind::Cubic},
                                 {-300, 700, Kind::Cubic},
                                 {600, 800, Kind::OnCurve}}},
                               0};
    for (const double tolerance : {5.0, 0.5, 0.02}) {
        const std::vector<FlatPath> paths = glyphmill::flattenOutline(outline, tolerance);
        ASSERT_EQ(paths.size(), 1u);
        const FlatPath& path = paths.front();
        EXPECT_EQ(path.front(), path.back());
        double worst = 0;
        for (int i = 0; i <= 4000; ++i) {
            worst = std::max(worst, distanceToPath(cubicAt(s, i / 4000.0), path));
        }
        EXPECT_LE(worst, tolerance) << tolerance;
        EXPECT_GT(worst, tolerance / 20) << "far more points than needed at " << tolerance;
        EXPECT_EQ(glyphmill::countFlatPoints(outline, tolerance, 1000000), path.size());
    }
}

TEST(OutlineFlattening, ImpliedPointsRoundedUnitsAndContoursWithoutAnOnCurvePoint) {
    const double coarse = 1e9; // every curve one straight step
    const struct {
        const char* what;
        std::vector<OutlinePoint> contour;
        FlatPath expected;
    } cases[] = {
        {"between two quadratic controls lies the implied on-curve point",
         {{0, 0, Kind::OnCurve},
          {10, 10, Kind::Quadratic},
          {20, 10, Kind::Quadratic},
          {30, 0, Kind::OnCurve}},
         {{0, 0}, {15, 10}, {30, 0}, {0, 0}}},
        {"a contour starts at its first on-curve point",
         {{10, 10, Kind::Quadratic}, {20, 0, Kind::OnCurve}, {0, 0, Kind::OnCurve}},
         {{20, 0}, {0, 0}, {20, 0}}},
        {"only controls: from the point between the last and the first",
         {{100, 0, Kind::Quadratic},
          {200, 100, Kind::Quadratic},
          {100, 200, Kind::Quadratic},
          {0, 100, Kind::Quadratic}},
         {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}}},
        {"fractions are rounded to whole units, halves to even",
         {{0.5, 1.5, Kind::OnCurve}, {10.4, 2.5, Kind::OnCurve}, {3.6, -0.5, Kind::OnCurve}},
         {{0, 2}, {10, 2}, {4, 0}, {0, 2}}},
        {"points where the path already is add nothing",
         {{0, 0, Kind::OnCurve}, {0, 0, Kind::OnCurve}, {5, 0, Kind::OnCurve}},
         {{0, 0}, {5, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        const auto paths = glyphmill::flattenOutline({{c.contour}, 0}, coarse);
        ASSERT_EQ(paths.size(), 1u) << c.what;
        EXPECT_EQ(paths.front(), c.expected) << c.what;
    }
    // A contour of one point encloses nothing and gives no path.
    EXPECT_TRUE(glyphmill::flattenOutline({{{{5, 5, Kind::OnCurve}}}, 0}, coarse).empty());
}

TEST(OutlineFlattening, CubicControlsWithoutTheirEndsAreRefused) {
    const std::vector<std::vector<OutlinePoint>> bad[] = {
        {{{0, 0, Kind::OnCurve}, {5, 5, Kind::Cubic}, {9, 0, Kind::OnCurve}}},
        {{{0, 0, Kind::OnCurve}, {5, 5, Kind::Cubic}, {6, 6, Kind::Cubic}, {7, 7, Kind::Cubic}}},
        {{{0, 0, Kind::OnCurve}, {5, 5, Kind::Cubic}, {6, 6, Kind::Quadratic}}},
        {{{5, 5, Kind::Cubic}, {6, 6, Kind::Cubic}}},
    };
    for (const auto& contours : bad) {
        EXPECT_THROW(glyphmill::flattenOutline({contours, 0}, 1), support::Error);
    }
}

TEST(OutlineFlattening, TheCountSaturatesAboveItsLimitWhateverTheTolerance) {
    const GlyphOutline outline{
        {{{0, 0, Kind::OnCurve}, {30000, 30000, Kind::Quadratic}, {-30000, 30000, Kind::OnCurve}}},
        0};
    EXPECT_EQ(glyphmill::countFlatPoints(outline, 1e-300, 100000), 100001u);
    EXPECT_EQ(glyphmill::countFlatPoints(outline, 0, 100000), 100001u);
}

} // namespace
