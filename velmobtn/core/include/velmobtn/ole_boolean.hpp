#pragma once

#include <cstdint>

namespace velmobtn {

// The control's booleans are 16-bit automation values; hosts may store anything in them, and only
// the true value -1 counts as true (1 from a careless host is false).
constexpr std::int16_t kOleTrue = -1;
constexpr std::int16_t kOleFalse = 0;

constexpr bool isOleTrue(std::int16_t value) {
    return value == kOleTrue;
}

} // namespace velmobtn
