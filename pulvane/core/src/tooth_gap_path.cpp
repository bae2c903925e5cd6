#include "pulvane/tooth_gap_path.hpp"

#include "pulvane/geometry_constants.hpp"
#include "support/error.hpp"
#include "support/rounding.hpp"
#include "support/single_precision.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace pulvane {
namespace {

using support::Error;
using support::ErrorKind;
using support::toSingle;

// Sampling step along y within each curve, in millimetres.
constexpr double sampleStep = 0.01;

double quotient(double dividend, double divisor) {
    if (divisor == 0) {
        throw Error(ErrorKind::DivisionByZero, "division by zero");
    }
    return dividend / divisor;
}

// Square root of a radicand on a curve of the given squared radius. Construction values are held
// in single precision, so a radicand that should be exactly zero at a tangent point can come out
// a hair below zero; less than 1% of the squared radius below zero is that noise and counts as
// zero. Anything further below means the geometry does not exist (too few teeth, or so many
// that single precision can no longer place the fillet).
double rootOnCurve(double radicand, double squaredRadius) {
    if (radicand < 0) {
        if (radicand > -0.01 * squaredRadius) {
            return 0;
        }
        throw Error(ErrorKind::InvalidArgument,
                    "invalid procedure call: square root of a negative number");
    }
    return std::sqrt(radicand);
}

float roundToHundredths(double value) {
    return toSingle(support::roundToDecimals(value, 2));
}

} // namespace

ContourConstruction constructToothGap(std::int16_t toothCount, const GrooveProfile& profile,
                                      float d) {
    ContourConstruction c;
    c.toothCount = toothCount;
    c.pitch = profile.pitch;
    c.grooveDepth = profile.grooveDepth;
    c.pitchLineOffset = profile.pitchLineOffset;
    const double z = c.toothCount;
    c.toothAngle = toSingle(quotient(twoPiApprox, z));
    c.outsideRadius = toSingle(z * c.pitch / piApprox / 2 - c.pitchLineOffset);
    c.offsetOutsideRadius = toSingle(double{c.outsideRadius} + d);
    const double rd = c.offsetOutsideRadius;
    c.grooveArcRadius = toSingle(double{profile.grooveArcRadius} - d);
    c.grooveCentre = toSingle((rd - c.grooveDepth) + c.grooveArcRadius);
    c.filletRadius = toSingle(double{profile.tipFilletRadius} + d);
    const double rho1 = c.grooveArcRadius;
    const double rho2 = c.filletRadius;
    const double centre = c.grooveCentre;
    // The fillet centre lies Rd - rho2 from the axis and rho1 + rho2 from the groove-arc centre.
    const double reach = rd - rho2;
    c.cosTheta = toSingle(quotient(reach * reach + centre * centre - (rho1 + rho2) * (rho1 + rho2),
                                   2 * reach * centre));
    const double cosTheta = c.cosTheta;
    const double sinTheta = rootOnCurve(1 - cosTheta * cosTheta, 1);
    c.filletCentre = {toSingle(reach * cosTheta), toSingle(reach * sinTheta)};
    c.rootRadius = toSingle(rd - c.grooveDepth);
    const double fx = c.filletCentre.x;
    const double fy = c.filletCentre.y;
    c.arcTangent = {toSingle(quotient(rho1 * fx + rho2 * centre, rho1 + rho2)),
                    toSingle(quotient(rho1 * fy + rho2 * 0, rho1 + rho2))};
    c.rimTangent = {toSingle(quotient(fx * rho2 + reach * fx, reach)),
                    toSingle(quotient(fy * rho2 + reach * fy, reach))};
    const double halfAngle = double{c.toothAngle} / 2;
    c.land = {toSingle(rd * std::cos(halfAngle)), toSingle(rd * std::sin(halfAngle))};
    return c;
}

namespace {

// Samples one curve from its start point up to (not including) the limit on y. Each point after
// the first carries the curve's x at the previous y: the machines' programs have always been cut
// from points sampled this way.
template <typename CurveX>
void sampleCurve(std::vector<PathPoint>& points, PathPoint start, float limit, CurveX curveX) {
    float x = start.x;
    float y = start.y;
    while (y < limit) {
        if (points.size() > std::size_t{std::numeric_limits<std::int16_t>::max()}) {
            throw Error(ErrorKind::Overflow, "overflow: too many points in one tooth gap");
        }
        points.push_back({x, y});
        x = toSingle(curveX(double{y}));
        y = toSingle(y + sampleStep);
    }
}

} // namespace

std::vector<PathPoint> sampleHalfGap(const ContourConstruction& c) {
    std::vector<PathPoint> points;
    const double centre = c.grooveCentre;
    const double rho1 = c.grooveArcRadius;
    const double rho2 = c.filletRadius;
    const double fx = c.filletCentre.x;
    const double fy = c.filletCentre.y;
    const double rd = c.offsetOutsideRadius;
    sampleCurve(points, {c.rootRadius, 0}, c.arcTangent.y,
                [&](double y) { return centre - rootOnCurve(rho1 * rho1 - y * y, rho1 * rho1); });
    sampleCurve(points, c.arcTangent, c.rimTangent.y, [&](double y) {
        return fx + rootOnCurve(rho2 * rho2 - (y - fy) * (y - fy), rho2 * rho2);
    });
    const PathPoint rimStart = {toSingle(support::roundToDecimals(c.rimTangent.x, 4)),
                                toSingle(support::roundToDecimals(c.rimTangent.y, 4))};
    sampleCurve(points, rimStart, c.land.y,
                [&](double y) { return rootOnCurve(rd * rd - y * y, rd * rd); });
    return points;
}

namespace {

// Gap 0 runs from the land at +alpha/2 down to the root and, mirrored, out to -alpha/2.
void mirrorHalfGap(const std::vector<PathPoint>& half, std::vector<PathPoint>& target) {
    const std::size_t n = half.size() - 1;
    for (std::size_t j = n; j >= 1; --j) {
        target.push_back({roundToHundredths(half[j].x), roundToHundredths(half[j].y)});
    }
    for (std::size_t j = 0; j <= n; ++j) {
        target.push_back({roundToHundredths(half[j].x), roundToHundredths(-half[j].y)});
    }
}

// Gap t is gap 0 turned clockwise, computed from the rounded points of gap 0.
void appendRotatedGaps(std::int16_t toothCount, const GapTurning& turn,
                       std::vector<PathPoint>& target) {
    const std::size_t gapSize = target.size();
    for (int t = 1; t < toothCount; ++t) {
        const auto [cosPhi, sinPhi] = turn(t);
        for (std::size_t m = 0; m < gapSize; ++m) {
            const double x = target[m].x;
            const double y = target[m].y;
            target.push_back({roundToHundredths(cosPhi * x - sinPhi * y),
                              roundToHundredths(cosPhi * y + sinPhi * x)});
        }
    }
}

// The list is indexed by a 32-bit counter; a contour that would not fit fails before it is built.
void reserveContour(std::int16_t toothCount, std::size_t halfGapSize,
                    std::vector<PathPoint>& target) {
    const std::int64_t gapSize = 2 * static_cast<std::int64_t>(halfGapSize) - 1;
    const std::int64_t gaps = toothCount > 1 ? toothCount : 1;
    const std::int64_t total = gaps * gapSize + 1;
    if (total > std::numeric_limits<std::int32_t>::max()) {
        throw Error(ErrorKind::Overflow, "overflow: too many points in the contour");
    }
    target.reserve(static_cast<std::size_t>(total));
}

} // namespace

std::vector<PathPoint> assembleToothGapContour(std::int16_t toothCount,
                                               const std::vector<PathPoint>& halfGap,
                                               const GapTurning& turn) {
    if (halfGap.empty()) {
        throw Error(ErrorKind::SubscriptOutOfRange, "subscript out of range: empty tooth gap");
    }
    std::vector<PathPoint> contour;
    reserveContour(toothCount, halfGap.size(), contour);
    mirrorHalfGap(halfGap, contour);
    appendRotatedGaps(toothCount, turn, contour);
    contour.push_back(contour.front());
    return contour;
}

std::vector<PathPoint> buildToothGapContour(const ContourConstruction& construction,
                                            const std::vector<PathPoint>& halfGap) {
    // The turning angle, its cosine and its sine are each held in single precision, as the
    // machines' programs were always computed.
    const float toothAngle = construction.toothAngle;
    return assembleToothGapContour(construction.toothCount, halfGap, [toothAngle](int t) {
        const float phi = toSingle(t * -double{toothAngle});
        return std::pair<double, double>(toSingle(std::cos(double{phi})),
                                         toSingle(std::sin(double{phi})));
    });
}

std::vector<PathPoint> computeToothGapContour(std::int16_t toothCount, const GrooveProfile& profile,
                                              float offset) {
    const ContourConstruction construction = constructToothGap(toothCount, profile, offset);
    return buildToothGapContour(construction, sampleHalfGap(construction));
}

} // namespace pulvane
