#include "glyphmill/plate_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glyphmill {
namespace {

constexpr double kPi = std::numbers::pi;
// Enough for a circle of several metres at the tolerance; a larger one is drawn a little coarser.
constexpr int kMaxSegmentsPerTurn = 4096;
constexpr int kMinSegmentsPerTurn = 16;

// Segments of a whole turn of this radius whose chords stay within the tolerance.
int segmentsPerTurn(double radius) {
    if (radius <= kCurveTolerance) {
        return kMinSegmentsPerTurn;
    }
    const double perSegment = 2 * std::acos(1 - kCurveTolerance / radius);
    const double segments = std::ceil(2 * kPi / perSegment);
    return static_cast<int>(
        std::clamp(segments, double{kMinSegmentsPerTurn}, double{kMaxSegmentsPerTurn}));
}

std::vector<PathPoint> engraved(std::vector<PathPoint> path) {
    for (std::size_t j = 0; j < path.size(); ++j) {
        path[j].pen = j == 0 ? PenUp : PenDown;
    }
    return path;
}

// An arc of a circle about (cx, cy) from one angle to another (radians), the end included.
void appendArc(std::vector<PathPoint>& path, double cx, double cy, double radius, double from,
               double to) {
    const int segments = std::max(
        1, static_cast<int>(std::ceil(segmentsPerTurn(radius) * std::abs(to - from) / (2 * kPi))));
    for (int k = 0; k <= segments; ++k) {
        const double angle = from + (to - from) * k / segments;
        path.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), PenDown});
    }
}

} // namespace

std::vector<PathPoint> drawCircle(double radius) {
    std::vector<PathPoint> path;
    appendArc(path, 0, 0, radius, 0, 2 * kPi);
    path.back() = path.front(); // closed exactly
    return engraved(std::move(path));
}

std::vector<PathPoint> drawEllipse(double width, double height, double inset) {
    const double a = width / 2;
    const double b = height / 2;
    const int segments = segmentsPerTurn(std::max(a, b));
    std::vector<PathPoint> path;
    for (int k = 0; k <= segments; ++k) {
        const double t = 2 * kPi * (k == segments ? 0 : k) / segments;
        const double x = a * std::cos(t);
        const double y = b * std::sin(t);
        // The outward normal of x²/a² + y²/b² = 1 points along (x/a², y/b²).
        const double nx = b * std::cos(t);
        const double ny = a * std::sin(t);
        const double length = std::hypot(nx, ny);
        path.push_back({x - inset * nx / length, y - inset * ny / length, PenDown});
    }
    return engraved(std::move(path));
}

std::vector<PathPoint> drawRectangle(double width, double height, double corner) {
    const double right = width / 2;
    const double top = height / 2;
    std::vector<PathPoint> path;
    if (corner <= 0) {
        path = {{right, -top}, {right, top}, {-right, top}, {-right, -top}, {right, -top}};
        return engraved(std::move(path));
    }
    const double r = corner;
    appendArc(path, right - r, -top + r, r, -kPi / 2, 0);
    appendArc(path, right - r, top - r, r, 0, kPi / 2);
    appendArc(path, -right + r, top - r, r, kPi / 2, kPi);
    appendArc(path, -right + r, -top + r, r, kPi, 3 * kPi / 2);
    path.push_back(path.front());
    return engraved(std::move(path));
}

long long countStarFillLines(double radius, double fill) {
    // Lines at whole multiples of the fill from the centre, from the lower points up to just
    // below the top one.
    const double below = radius * std::cos(kPi / 5); // the two lower points
    return static_cast<long long>(std::ceil(radius / fill)) +
           static_cast<long long>(std::floor(below / fill));
}

PlatePaths drawStar(double radius, double fill) {
    // Outer and inner corners every 36 degrees from straight up.
    constexpr double kInnerRatio = 0.382;
    std::vector<PathPoint> outline;
    for (int k = 0; k <= 10; ++k) {
        const double angle = kPi / 2 + (k % 10) * kPi / 5;
        const double r = k % 2 == 0 ? radius : radius * kInnerRatio;
        outline.push_back({r * std::cos(angle), r * std::sin(angle), PenDown});
    }
    PlatePaths paths{engraved(outline)};
    if (fill <= 0) {
        return paths;
    }
    const double below = radius * std::cos(kPi / 5);
    const auto lowest = static_cast<long long>(-std::floor(below / fill));
    bool leftToRight = true;
    for (long long row = lowest; row * fill < radius; ++row) {
        const double y = static_cast<double>(row) * fill;
        std::vector<double> crossings;
        for (std::size_t j = 1; j < outline.size(); ++j) {
            const PathPoint& p = outline[j - 1];
            const PathPoint& q = outline[j];
            // Each edge counts from its lower end, up to but not including its upper end.
            if ((p.y <= y) != (q.y <= y)) {
                crossings.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
            }
        }
        std::ranges::sort(crossings);
        if (!leftToRight) {
            std::ranges::reverse(crossings);
        }
        for (std::size_t j = 0; j + 1 < crossings.size(); j += 2) {
            paths.push_back(engraved({{crossings[j], y}, {crossings[j + 1], y}}));
        }
        leftToRight = !leftToRight;
    }
    return paths;
}

} // namespace glyphmill
