#pragma once

#include <array>
#include <cstdint>

namespace velmobtn {

struct OutlinePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

using ButtonOutline = std::array<OutlinePoint, 20>;

// The window outline of a button with the given client size: the full rectangle with a two-step
// staircase at each corner, so that three pixels are cut off at every corner. The size is rounded
// half to even; a size beyond 32 bits fails with an overflow error (the caller keeps its region).
ButtonOutline buttonOutline(double clientWidth, double clientHeight);

} // namespace velmobtn
