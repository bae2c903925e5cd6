#include "glyphmill/placed_paths.hpp"

#include "support/rounding.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace glyphmill {
namespace {

// The tool never moves at engraving depth from one path to the next.
void liftBetween(const EngravingPoint& last, const EngravingPoint& next, const PointOut& out) {
    const LiftsBetween lifts = liftsBetween(last.pen, next.pen);
    for (int i = 0; i < lifts.liftsAtEnd; ++i) {
        out({last.x, last.y, PenUp});
    }
    if (lifts.travelToStart) {
        out({next.x, next.y, PenUp});
    }
}

} // namespace

bool PlaneTransform::isIdentity() const {
    return xx == 1 && xy == 0 && yx == 0 && yy == 1 && dx == 0 && dy == 0;
}

PlaneTransform PlaneTransform::after(const PlaneTransform& first) const {
    return {xx * first.xx + xy * first.yx,      xx * first.xy + xy * first.yy,
            yx * first.xx + yy * first.yx,      yx * first.xy + yy * first.yy,
            xx * first.dx + xy * first.dy + dx, yx * first.dx + yy * first.dy + dy};
}

PlaneTransform PlaneTransform::shift(double x, double y) {
    return {1, 0, 0, 1, x, y};
}

PlaneTransform PlaneTransform::turn(double degrees) {
    // Quarter turns exactly, so that a plate turned by 90 degrees keeps its round numbers.
    const double turns = degrees / 90;
    if (turns == std::round(turns)) {
        static constexpr double kCos[] = {1, 0, -1, 0};
        const auto quarter = static_cast<long long>(std::fmod(std::round(turns), 4.0) + 4) % 4;
        const double c = kCos[quarter];
        const double s = kCos[(quarter + 3) % 4];
        return {c, -s, s, c, 0, 0};
    }
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, -s, s, c, 0, 0};
}

PlaneTransform PlaneTransform::scale(double factor) {
    return {factor, 0, 0, factor, 0, 0};
}

PlaneTransform PlaneTransform::mirrorLeftRight() {
    return {-1, 0, 0, 1, 0, 0};
}

LiftsBetween liftsBetween(std::int16_t lastPen, std::int16_t firstPen) {
    return {lastPen == PenDown ? 1 : (lastPen == PenNotSet ? 2 : 0), firstPen != PenUp};
}

std::optional<float> roundPlacedCoordinate(double value) {
    const double rounded = support::roundToDecimals(value, 3);
    if (!(std::fabs(rounded) <= std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(rounded);
}

PathPoint placePoint(const Placement& placement, const PathPoint& point) {
    const double x =
        ((placement.originX + point.x) * placement.scaleX + placement.alongX) + placement.offsetX;
    const double y =
        ((placement.originY + point.y) * placement.scaleY + placement.alongY) + placement.offsetY;
    const PlaneTransform& plane = placement.plane;
    if (plane.isIdentity()) {
        return {x, y, point.pen};
    }
    return {plane.xx * x + plane.xy * y + plane.dx, plane.yx * x + plane.yy * y + plane.dy,
            point.pen};
}

std::optional<CoordinateOverflowAt> placePaths(std::span<const PlacedPath> paths, PathJoin join,
                                               const PointOut& out) {
    std::vector<EngravingPoint> own;
    std::optional<EngravingPoint> last;
    for (const PlacedPath& path : paths) {
        own.clear();
        for (const PathPoint& point : path.points) {
            const PathPoint placed = placePoint(path.placement, point);
            const std::optional<float> x = roundPlacedCoordinate(placed.x);
            const std::optional<float> y = roundPlacedCoordinate(placed.y);
            if (!x || !y) {
                return CoordinateOverflowAt{path.index};
            }
            own.push_back({*x, *y, point.pen});
        }
        if (own.empty()) {
            continue;
        }
        if (join == PathJoin::Lifted && last) {
            liftBetween(*last, own.front(), out);
        }
        for (const EngravingPoint& point : own) {
            out(point);
        }
        last = own.back();
    }
    return std::nullopt;
}

LineLayout placePaths(std::span<const PlacedPath> paths, PathJoin join) {
    std::vector<EngravingPoint> points;
    if (const auto overflow = placePaths(
            paths, join, [&](const EngravingPoint& point) { points.push_back(point); })) {
        return *overflow;
    }
    return points;
}

} // namespace glyphmill
