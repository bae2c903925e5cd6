#include "pulvane/job_values.hpp"
#include "pulvane/tooth_gap_path.hpp"
#include "support/error.hpp"
#include "support/number_format.hpp"
#include "support/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace pulvane;
using support::Error;
using support::ErrorKind;

namespace {

constexpr int htd3m = 0, htd5m = 1, htd8m = 2, htd14m = 3, htd20m = 4;

// The three steps of one contour, with what each leaves, from the tooth-count text as typed.
struct Contour {
    ContourConstruction construction;
    std::vector<PathPoint> halfGapPoints;
    std::vector<PathPoint> points;
};

Contour computeContour(int groove, std::string_view teeth, float offset) {
    Contour c;
    c.construction = constructToothGap(readInt16(teeth), lookUpGroove(groove), offset);
    c.halfGapPoints = sampleHalfGap(c.construction);
    c.points = buildToothGapContour(c.construction, c.halfGapPoints);
    return c;
}

std::string text(float v) {
    return support::formatSingle(v);
}

ErrorKind failureKind(int groove, std::string_view teeth, float offset) {
    try {
        computeContour(groove, teeth, offset);
    } catch (const Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << teeth << " teeth did not fail";
    return ErrorKind::FileError;
}

std::size_t countBelow(const std::vector<PathPoint>& points, float y) {
    std::size_t n = 0;
    for (const PathPoint& p : points) {
        n += p.y < y ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(ToothGapPath, ConstructionOfHtd5mWith15Teeth) {
    const Contour c = computeContour(htd5m, "15", 0);
    const ContourConstruction& k = c.construction;
    EXPECT_EQ(k.toothCount, 15);
    EXPECT_EQ(text(k.outsideRadius), "11.36497");
    EXPECT_EQ(text(k.grooveCentre), "10.76497");
    EXPECT_EQ(text(k.grooveArcRadius), "1.56");
    EXPECT_EQ(text(k.filletRadius), "0.48");
    EXPECT_EQ(text(k.cosTheta), "0.9823036");
    EXPECT_EQ(text(k.filletCentre.x), "10.69235");
    EXPECT_EQ(text(k.filletCentre.y), "2.038706");
    EXPECT_EQ(text(k.rootRadius), "9.204973");
    EXPECT_EQ(text(k.arcTangent.x), "10.70944");
    EXPECT_EQ(text(k.arcTangent.y), "1.559011");
    EXPECT_EQ(text(k.rimTangent.x), "11.16385");
    EXPECT_EQ(text(k.rimTangent.y), "2.128608");
    EXPECT_EQ(text(k.land.x), "11.11664");
    EXPECT_EQ(text(k.land.y), "2.362842");
}

TEST(ToothGapPath, SamplesAndListOfHtd5mWith15Teeth) {
    const Contour c = computeContour(htd5m, "15", 0);
    const auto& half = c.halfGapPoints;
    const ContourConstruction& k = c.construction;
    ASSERT_EQ(half.size(), 237u);
    // 156 samples on the groove arc, 57 on the fillet, 24 on the outside circle.
    EXPECT_EQ(countBelow(half, k.arcTangent.y), 156u);
    EXPECT_EQ(half[156], k.arcTangent);
    EXPECT_LT(half[212].y, k.rimTangent.y);
    EXPECT_EQ(half[213], (PathPoint{11.1639f, 2.1286f})); // T2 rounded to 4 decimals
    EXPECT_GE(half[236].y + 0.01f, k.land.y);
    // Each run starts on its curve; later points carry the curve's x at the previous y.
    EXPECT_EQ(half[0], (PathPoint{k.rootRadius, 0}));
    EXPECT_EQ(half[1].x, k.rootRadius);
    EXPECT_EQ(half[1].y, 0.01f);

    const auto& p = c.points;
    ASSERT_EQ(p.size(), 7096u); // 15 gaps of 473 points, and point 0 again
    EXPECT_EQ(p[0], (PathPoint{11.12f, 2.36f}));
    EXPECT_EQ(p[236], (PathPoint{9.2f, 0.0f})); // the root, entered once
    EXPECT_TRUE(std::signbit(p[236].y));        // a mirrored zero, printed as "0"
    EXPECT_EQ(text(p[236].y), "0");
    EXPECT_EQ(p[472], (PathPoint{11.12f, -2.36f})); // end of gap 0
    EXPECT_EQ(p[473], (PathPoint{11.12f, -2.37f})); // start of gap 1
    EXPECT_EQ(p[7095], p[0]);
}

TEST(ToothGapPath, OtherGapsAreRoundedTurnsOfGap0) {
    const Contour c = computeContour(htd5m, "15", 0);
    const float alpha = c.construction.toothAngle;
    for (int t : {1, 7, 14}) {
        const float phi = static_cast<float>(t * -double{alpha});
        const double cs = static_cast<float>(std::cos(double{phi}));
        const double sn = static_cast<float>(std::sin(double{phi}));
        for (std::size_t m : {std::size_t{0}, std::size_t{236}, std::size_t{472}}) {
            const PathPoint g = c.points[m];
            const PathPoint r = c.points[t * 473 + m];
            EXPECT_NEAR(r.x, cs * g.x - sn * g.y, 0.005 + 1e-6) << t << " " << m;
            EXPECT_NEAR(r.y, cs * g.y + sn * g.x, 0.005 + 1e-6) << t << " " << m;
            EXPECT_EQ(r.x, static_cast<float>(support::roundToDecimals(r.x, 2)));
            EXPECT_EQ(r.y, static_cast<float>(support::roundToDecimals(r.y, 2)));
        }
    }
}

TEST(ToothGapPath, OffsetContours) {
    const Contour finishing = computeContour(htd5m, "15", 1.5f);
    const ContourConstruction& k = finishing.construction;
    EXPECT_EQ(text(k.grooveArcRadius), "0.05999994");
    EXPECT_EQ(text(k.filletRadius), "1.98");
    EXPECT_EQ(text(k.rootRadius), "10.70497");
    EXPECT_EQ(text(k.grooveCentre), "10.76497"); // the same for every offset
    EXPECT_EQ(finishing.points.size(), 8026u);

    // With the offset equal to the groove arc radius the arc shrinks to its centre.
    const Contour atCentre = computeContour(htd5m, "15", 1.56f);
    const ContourConstruction& g = atCentre.construction;
    EXPECT_EQ(g.grooveArcRadius, 0.0f);
    EXPECT_EQ(g.arcTangent, (PathPoint{g.grooveCentre, 0}));
    EXPECT_EQ(atCentre.halfGapPoints.front(), (PathPoint{g.grooveCentre, 0}));
    EXPECT_EQ(atCentre.halfGapPoints.size(), 270u);
}

TEST(ToothGapPath, OneCallGivesTheWholeContour) {
    const std::vector<PathPoint> contour = computeToothGapContour(15, lookUpGroove(htd5m), 0);
    EXPECT_EQ(contour.size(), 7096u);
    EXPECT_EQ(contour[0], (PathPoint{11.12f, 2.36f}));
    EXPECT_EQ(contour.back(), contour.front());
}

TEST(ToothGapPath, TooFewTeethFail) {
    EXPECT_EQ(failureKind(htd5m, "0", 0), ErrorKind::DivisionByZero);
    EXPECT_EQ(failureKind(htd5m, "1", 0), ErrorKind::InvalidArgument);
    EXPECT_EQ(failureKind(htd5m, "2", 0), ErrorKind::InvalidArgument);
    EXPECT_EQ(failureKind(htd20m, "2", 0), ErrorKind::InvalidArgument);
    EXPECT_EQ(failureKind(htd5m, "15 teeth", 0), ErrorKind::TypeMismatch);
    EXPECT_EQ(failureKind(htd5m, "40000", 0), ErrorKind::Overflow);
    // A half gap of more than 32768 samples overflows its 16-bit counter.
    EXPECT_EQ(failureKind(htd5m, "15", 2000), ErrorKind::Overflow);
}

TEST(ToothGapPath, TangentRoundingNoiseIsNotAnError) {
    // Single-precision construction values leave these square-root arguments a hair below zero.
    const struct {
        int groove;
        const char* teeth;
        float offset;
        std::size_t size;
    } cases[] = {
        {htd3m, "20", 0, 5781},   {htd8m, "24", 0, 18745}, {htd14m, "27", 0, 36586},
        {htd14m, "28", 0, 37941}, {htd20m, "308", 0, 0},   {htd5m, "638", 0, 0},
        {htd14m, "1000", 0, 0},
    };
    for (const auto& c : cases) {
        const Contour contour = computeContour(c.groove, c.teeth, c.offset);
        if (c.size != 0) {
            EXPECT_EQ(contour.points.size(), c.size) << c.groove << " " << c.teeth;
        }
        EXPECT_EQ(contour.points.back(), contour.points.front());
    }
}
