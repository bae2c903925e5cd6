#include "velmobtn/himetric.hpp"

#include "support/rounding.hpp"

namespace velmobtn {

// The products stay far below 2^53, so each quotient is the exact ratio rounded once: an exact
// half stays an exact half.
std::int32_t himetricToPixels(std::int32_t himetric, std::int32_t pixelsPerInch) {
    return support::toInt32(static_cast<double>(himetric) * pixelsPerInch / kHimetricPerInch);
}

std::int32_t pixelsToHimetric(std::int32_t pixels, std::int32_t pixelsPerInch) {
    return support::toInt32(static_cast<double>(pixels) * kHimetricPerInch / pixelsPerInch);
}

} // namespace velmobtn
