#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/glyph_shape.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace glyphmill {

// A turn, a mirror, a scale and a shift of the plane, applied after a path is placed:
// x' = xx x + xy y + dx, y' = yx x + yy y + dy.
struct PlaneTransform {
    double xx = 1;
    double xy = 0;
    double yx = 0;
    double yy = 1;
    double dx = 0;
    double dy = 0;

    bool isIdentity() const;
    // This transform applied after `first`.
    PlaneTransform after(const PlaneTransform& first) const;

    static PlaneTransform shift(double x, double y);
    static PlaneTransform turn(double degrees); // counter-clockwise about the origin
    static PlaneTransform scale(double factor);
    static PlaneTransform mirrorLeftRight(); // about X = 0
};

// Where a path's points go in the program: x = ((originX + px) scaleX + alongX) + offsetX, y
// likewise, then the plane transform. The sums come in this order because the text mode has
// always written its coordinates so, bit for bit.
struct Placement {
    double originX = 0;
    double originY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alongX = 0;
    double alongY = 0;
    double offsetX = 0;
    double offsetY = 0;
    PlaneTransform plane;
};

// A path put in its place: a glyph's points (font units) or a frame's (millimetres).
struct PlacedPath {
    std::span<const PathPoint> points;
    Placement placement;
    std::size_t index = 0; // what it belongs to (a character's place in its text), to name it
};

// The element (a character counted from 0) whose coordinates do not fit single precision.
struct CoordinateOverflowAt {
    std::size_t index = 0;
    friend bool operator==(const CoordinateOverflowAt&, const CoordinateOverflowAt&) = default;
};

using LineLayout = std::variant<std::vector<EngravingPoint>, CoordinateOverflowAt>;

// A placed coordinate as the program holds it: rounded to 3 decimals, halves to even, in single
// precision; nothing when it does not fit.
std::optional<float> roundPlacedCoordinate(double value);

// How the tool goes from one path to the next: lifted where the previous one stopped (twice after
// an unset pen, whose pair writes nothing), then lifted to the next one's first point unless that
// is reached lifted anyway.
struct LiftsBetween {
    int liftsAtEnd = 0;
    bool travelToStart = false;
};
LiftsBetween liftsBetween(std::int16_t lastPen, std::int16_t firstPen);

// The program's points of the paths, one after the other: with the tool lifted between paths
// (whatever their pens), or, unjoined, exactly as the paths' own pens say.
enum class PathJoin { Lifted, Unjoined };
LineLayout placePaths(std::span<const PlacedPath> paths, PathJoin join = PathJoin::Lifted);

// The same, handing each point on as it is placed instead of keeping them all, so that a text of
// any length needs no more memory than one path's points. On an overflow the points of the paths
// before the failing one have been handed on.
using PointOut = std::function<void(const EngravingPoint&)>;
std::optional<CoordinateOverflowAt> placePaths(std::span<const PlacedPath> paths, PathJoin join,
                                               const PointOut& out);

// The point of a path where its placement puts it, before rounding.
PathPoint placePoint(const Placement& placement, const PathPoint& point);

} // namespace glyphmill
