#pragma once

#include <cstdint>

namespace velmobtn {

// The screen's logical pixels per inch, across and down.
struct ScreenResolution {
    std::int32_t x = 96;
    std::int32_t y = 96;
};

ScreenResolution readScreenResolution();

} // namespace velmobtn
