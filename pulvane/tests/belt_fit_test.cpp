// The belt's own tooth, from the belt standard, rolled over each straight-sided groove: the belt
// runs onto the pulley as a rack rolls on the pitch circle, and no point of its teeth may enter
// the pulley's body by more than the 0.01 mm the contour is rounded to.
#include "pulvane/groove_contour.hpp"
#include "pulvane/groove_types.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

using namespace pulvane;

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// The tooth's outline below the land, sampled every 0.02 mm: a = across the tooth, b = depth
// below the land. The land's own line, tangent to the outside circle, can touch nothing.
std::vector<Point> outlineBeltTooth(const BeltTooth& tooth) {
    constexpr double step = 0.02;
    const double half = tooth.flankAngle / 2 * std::numbers::pi / 180;
    const Point out{std::cos(half), std::sin(half)}; // out of the tooth
    const double rr = tooth.rootRadius;
    const double ra = tooth.tipRadius;
    const Point rootCentre{tooth.baseWidth / 2 + rr * (1 - std::sin(half)) / std::cos(half), rr};
    const Point tipCentre{tooth.baseWidth / 2 -
                              (ra + (tooth.height - ra) * std::sin(half)) / std::cos(half),
                          tooth.height - ra};
    std::vector<Point> right;
    const auto arc = [&](Point centre, double radius, double from, double to) {
        const int n = std::max(1, static_cast<int>(std::fabs(to - from) * radius / step));
        for (int i = 0; i <= n; ++i) {
            const double t = from + (to - from) * i / n;
            right.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
        }
    };
    const auto line = [&](Point from, Point to) {
        const int n =
            std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / step));
        for (int i = 0; i <= n; ++i) {
            right.push_back({from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
        }
    };
    // Root fillet: from the land (straight above its centre) round to the flank.
    const double outAngle = std::atan2(out.y, out.x);
    arc(rootCentre, rr, -std::numbers::pi / 2, outAngle - std::numbers::pi);
    const Point flankTop{rootCentre.x - rr * out.x, rootCentre.y - rr * out.y};
    const Point flankBottom{tipCentre.x + ra * out.x, tipCentre.y + ra * out.y};
    line(flankTop, flankBottom);
    arc(tipCentre, ra, outAngle, std::numbers::pi / 2);
    line({tipCentre.x, tooth.height}, {0, tooth.height});
    std::vector<Point> outline = right;
    for (const Point& p : right) {
        outline.push_back({-p.x, p.y});
    }
    return outline;
}

// The pulley's body near gap 0: the axis and gap 0's points, a wedge whose inside is material.
struct GapWedge {
    std::vector<Point> points;
    double toothAngle = 0;
    double outsideRadius = 0; // nothing beyond it is material

    bool holds(Point p) const {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    }

    double distanceToOutline(Point p) const {
        double best = INFINITY;
        for (std::size_t i = 2; i < points.size(); ++i) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double l2 = dx * dx + dy * dy;
            const double t =
                l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        return best;
    }

    // How deep a point lies in the body (any gap, turned onto gap 0), or 0 outside it.
    double measureDepth(Point p) const {
        if (std::hypot(p.x, p.y) >= outsideRadius) {
            return 0;
        }
        const double turn = std::round(std::atan2(p.y, p.x) / toothAngle) * toothAngle;
        const Point q{p.x * std::cos(turn) + p.y * std::sin(turn),
                      -p.x * std::sin(turn) + p.y * std::cos(turn)};
        return holds(q) ? distanceToOutline(q) : 0;
    }
};

GapWedge makeWedge(const GrooveType& type, std::int16_t teeth) {
    const std::vector<PathPoint> contour = computeGrooveContour(type, teeth, 0).points;
    const std::size_t gapLength = (contour.size() - 1) / static_cast<std::size_t>(teeth);
    GapWedge wedge;
    wedge.toothAngle = 2 * std::numbers::pi / teeth;
    wedge.points.push_back({0, 0});
    for (std::size_t i = 0; i < gapLength; ++i) {
        wedge.points.push_back({contour[i].x, contour[i].y});
        wedge.outsideRadius =
            std::max(wedge.outsideRadius, std::hypot(wedge.points.back().x, wedge.points.back().y));
    }
    return wedge;
}

// The deepest a belt tooth enters the body while the belt rolls on through one tooth angle and
// a half, three teeth at a time; where, as text, when it is deeper than allowed.
double rollBelt(const GrooveType& type, std::int16_t teeth, std::string& where) {
    const GapWedge wedge = makeWedge(type, teeth);
    const std::vector<Point> tooth = outlineBeltTooth(type.tooth);
    const double pitchRadius = teeth * type.pitch / (2 * std::numbers::pi);
    const double alpha = wedge.toothAngle;
    double deepest = 0;
    for (int step = 0; step <= 60; ++step) {
        const double phi = 1.5 * alpha * step / 60;
        const Point normal{std::cos(phi), std::sin(phi)};
        const Point tangent{-std::sin(phi), std::cos(phi)};
        for (int k = -1; k <= 2; ++k) {
            for (const Point& local : tooth) {
                const double u = local.x + k * type.pitch - pitchRadius * phi;
                const double v = type.pitchLineDifferential + local.y;
                const Point p{(pitchRadius - v) * normal.x + u * tangent.x,
                              (pitchRadius - v) * normal.y + u * tangent.y};
                const double depth = wedge.measureDepth(p);
                if (depth > deepest) {
                    deepest = depth;
                    std::ostringstream text;
                    text << "tooth " << k << " at " << phi * 180 / std::numbers::pi
                         << " degrees, point (" << local.x << ", " << local.y << ")";
                    where = text.str();
                }
            }
        }
    }
    return deepest;
}

// The published minimum and a table of counts up to 150.
std::set<int> listToothCounts(int minimum) {
    std::set<int> counts{minimum, minimum + 1, 150};
    for (int n : {15, 18, 20, 24, 30, 40, 50, 60, 80, 100, 120}) {
        if (n > minimum) {
            counts.insert(n);
        }
    }
    return counts;
}

// The contour is rounded to 0.01 mm; a belt point closer than this to the outline touches it.
constexpr double touching = 0.015;

} // namespace

TEST(BeltFit, EveryStraightSidedGrooveTakesItsBeltFromTheMinimumTo150Teeth) {
    int checked = 0;
    for (const GrooveType& type : grooveTypes) {
        if (type.shape != GrooveShape::Trapezoid) {
            continue;
        }
        for (int teeth : listToothCounts(type.minimumTeeth)) {
            std::string where;
            const double depth = rollBelt(type, static_cast<std::int16_t>(teeth), where);
            EXPECT_LE(depth, touching) << type.name << ", " << teeth << " teeth: " << where;
            ++checked;
        }
    }
    EXPECT_GE(checked, 4 * 12);
}

// The check finds a groove too narrow for its belt: the bottom a third narrower, or the belt's
// tooth a quarter wider.
TEST(BeltFit, AGrooveTooNarrowForTheBeltOverlaps) {
    for (const GrooveType& row : grooveTypes) {
        if (row.shape != GrooveShape::Trapezoid) {
            continue;
        }
        GrooveType narrow = row;
        narrow.groove.bottomWidth *= 2.0 / 3;
        GrooveType wideTooth = row;
        wideTooth.tooth.baseWidth *= 1.25;
        for (const GrooveType& type : {narrow, wideTooth}) {
            std::string where;
            EXPECT_GT(rollBelt(type, 30, where), 0.05) << row.name;
        }
    }
}
