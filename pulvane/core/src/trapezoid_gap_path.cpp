#include "pulvane/trapezoid_gap_path.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pulvane {
namespace {

using support::Error;
using support::ErrorKind;

// Arcs are sampled about as finely as the HTD curves are.
constexpr double arcStep = 0.01;

GapPoint operator+(GapPoint a, GapPoint b) {
    return {a.x + b.x, a.y + b.y};
}
GapPoint operator-(GapPoint a, GapPoint b) {
    return {a.x - b.x, a.y - b.y};
}
GapPoint operator*(double k, GapPoint a) {
    return {k * a.x, k * a.y};
}
double dot(GapPoint a, GapPoint b) {
    return a.x * b.x + a.y * b.y;
}
double length(GapPoint a) {
    return std::hypot(a.x, a.y);
}

void refuse(const char* why) {
    throw Error(ErrorKind::InvalidArgument, std::string("invalid procedure call: ") + why);
}

PathPoint toPathPoint(GapPoint p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The arc about a centre from one point to another, the shorter way, without its end point.
void appendArc(std::vector<PathPoint>& points, GapPoint centre, GapPoint from, GapPoint to) {
    const double radius = length(from - centre);
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    double sweep = std::atan2(to.y - centre.y, to.x - centre.x) - start;
    sweep = std::remainder(sweep, 2 * std::numbers::pi);
    // A half gap holds at most as many points as the HTD ones may (a 16-bit count).
    const double wanted = std::ceil(std::fabs(sweep) * radius / arcStep);
    if (!(wanted <=
          std::numeric_limits<std::int16_t>::max() - static_cast<double>(points.size()))) {
        throw Error(ErrorKind::Overflow, "overflow: too many points in one tooth gap");
    }
    const int steps = std::max(1, static_cast<int>(wanted));
    for (int i = 0; i < steps; ++i) {
        const double a = start + sweep * i / steps;
        points.push_back(
            toPathPoint(centre + GapPoint{radius * std::cos(a), radius * std::sin(a)}));
    }
}

} // namespace

TrapezoidConstruction constructTrapezoidGap(std::int16_t toothCount, const GrooveType& type,
                                            double d) {
    if (toothCount < 1) {
        throw Error(ErrorKind::DivisionByZero, "division by zero");
    }
    const TrapezoidGroove& g = type.groove;
    TrapezoidConstruction c;
    c.toothCount = toothCount;
    c.toothAngle = 2 * std::numbers::pi / toothCount;
    const double outside =
        toothCount * type.pitch / std::numbers::pi / 2 - type.pitchLineDifferential;
    c.offsetOutsideRadius = outside + d;
    const double bottom = outside - g.depth;
    c.rootRadius = bottom + d;
    c.rootFilletRadius = g.rootRadius - d;
    c.tipFilletRadius = g.tipRadius + d;
    if (c.rootFilletRadius < 0) {
        refuse("cutter wider than the groove's root");
    }
    // The upper flank runs from where it meets the bottom line outward at half the flank angle;
    // normal points into the groove.
    const double half = g.flankAngle / 2 * std::numbers::pi / 180;
    const GapPoint base{bottom, g.bottomWidth / 2};
    const GapPoint along{std::cos(half), std::sin(half)};
    const GapPoint normal{std::sin(half), -std::cos(half)};
    // Root fillet: rb from the bottom line and from the flank, inside the groove.
    const double rb = g.rootRadius;
    c.rootFilletCentre = {bottom + rb,
                          g.bottomWidth / 2 - rb * (1 - std::sin(half)) / std::cos(half)};
    if (c.rootFilletCentre.y < 0) {
        refuse("the root fillets overlap");
    }
    c.bottomEnd = {c.rootRadius, c.rootFilletCentre.y};
    c.flankStart = c.rootFilletCentre - c.rootFilletRadius * normal;
    // Tip fillet: rt from the flank, inside the pulley, touching the outside circle from inside.
    const double rt = g.tipRadius;
    const GapPoint q = base - rt * normal;
    const double qa = dot(q, along);
    const double radicand = qa * qa - dot(q, q) + (outside - rt) * (outside - rt);
    if (radicand < 0 || outside - rt <= 0) {
        refuse("no tip fillet");
    }
    c.tipFilletCentre = q + (-qa + std::sqrt(radicand)) * along;
    c.flankEnd = c.tipFilletCentre + c.tipFilletRadius * normal;
    c.rimStart = (c.offsetOutsideRadius / (outside - rt)) * c.tipFilletCentre;
    c.land = {c.offsetOutsideRadius * std::cos(c.toothAngle / 2),
              c.offsetOutsideRadius * std::sin(c.toothAngle / 2)};
    if (dot(c.flankEnd - c.flankStart, along) < 0) {
        refuse("the fillets overlap on the flank");
    }
    // Too few teeth: the groove reaches past the middle of the tooth beside it.
    if (std::atan2(c.rimStart.y, c.rimStart.x) > c.toothAngle / 2) {
        refuse("the grooves run into each other");
    }
    return c;
}

std::vector<PathPoint> sampleTrapezoidHalfGap(const TrapezoidConstruction& c) {
    std::vector<PathPoint> points;
    points.push_back({static_cast<float>(c.rootRadius), 0});
    if (c.rootFilletRadius > 0) {
        appendArc(points, c.rootFilletCentre, c.bottomEnd, c.flankStart);
    }
    points.push_back(toPathPoint(c.flankStart));
    appendArc(points, c.tipFilletCentre, c.flankEnd, c.rimStart);
    // Up to the land, not including it: the next gap starts there.
    appendArc(points, {0, 0}, c.rimStart, c.land);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace pulvane
