#include "support/number_format.hpp"

#include <charconv>
#include <string>

namespace support {
namespace {

template <typename Real> std::string formatGeneral(Real value, int significantDigits) {
    if (value == 0) {
        return "0"; // also a negative zero: a coordinate is "-" only when it is negative
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significantDigits);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string formatSingle(float value) {
    return formatGeneral(value, 7);
}
std::string formatDouble(double value) {
    return formatGeneral(value, 15);
}

} // namespace support
