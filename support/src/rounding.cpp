#include "support/rounding.hpp"

#include "support/error.hpp"

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace support {
namespace {

template <typename Int> Int checkedRound(double value, const char* typeName) {
    const double rounded = roundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        throw Error(ErrorKind::Overflow,
                    std::string("overflow: value out of ") + typeName + " range");
    }
    return static_cast<Int>(rounded);
}

template <typename Int> Int checkedNarrow(std::int64_t value, const char* typeName) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        throw Error(ErrorKind::Overflow,
                    std::string("overflow: value out of ") + typeName + " range");
    }
    return static_cast<Int>(value);
}

} // namespace

double roundHalfEven(double value) {
    // The default floating-point environment rounds to nearest, ties to even.
    return std::nearbyint(value);
}

double roundToDecimals(double value, int decimals) {
    // Every power of ten up to 10^22 is exact in a double: the same values as std::pow gives, at
    // a fraction of its cost in the contour loops that round every point.
    constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double scale =
        decimals >= 0 && decimals <= 22 ? exactPowers[decimals] : std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) {
        return value;
    }
    return roundHalfEven(scaled) / scale;
}

std::int16_t toInt16(double value) {
    return checkedRound<std::int16_t>(value, "16-bit");
}
std::int32_t toInt32(double value) {
    return checkedRound<std::int32_t>(value, "32-bit");
}

std::int16_t narrowToInt16(std::int64_t value) {
    return checkedNarrow<std::int16_t>(value, "16-bit");
}
std::int32_t narrowToInt32(std::int64_t value) {
    return checkedNarrow<std::int32_t>(value, "32-bit");
}

std::int16_t checkedAdd16(std::int16_t a, std::int16_t b) {
    return narrowToInt16(std::int64_t{a} + b);
}
std::int32_t checkedAdd32(std::int32_t a, std::int32_t b) {
    return narrowToInt32(std::int64_t{a} + b);
}

} // namespace support
