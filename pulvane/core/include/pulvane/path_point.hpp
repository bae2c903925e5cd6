#pragma once

#include <functional>
#include <span>

namespace pulvane {

// A point of the pulley face in millimetres, origin on the pulley axis.
struct PathPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// Receives a finished point list, for instance to draw it into the preview.
using PathDrawer = std::function<void(std::span<const PathPoint>)>;

} // namespace pulvane
