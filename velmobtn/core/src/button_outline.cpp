#include "velmobtn/button_outline.hpp"

#include "support/rounding.hpp"

namespace velmobtn {

ButtonOutline buttonOutline(double clientWidth, double clientHeight) {
    const std::int32_t w = support::toInt32(clientWidth);
    const std::int32_t h = support::toInt32(clientHeight);
    return {{{2, 0},     {w - 2, 0}, {w - 2, 1},     {w - 1, 1},     {w - 1, 2},
             {w, 2},     {w, h - 2}, {w - 1, h - 2}, {w - 1, h - 1}, {w - 2, h - 1},
             {w - 2, h}, {2, h},     {2, h - 1},     {1, h - 1},     {1, h - 2},
             {0, h - 2}, {0, 2},     {1, 2},         {1, 1},         {2, 1}}};
}

} // namespace velmobtn
