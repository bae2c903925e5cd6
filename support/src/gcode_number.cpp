#include "support/gcode_number.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace support {
namespace {

// Rewrites the general format's exponent form "-d.ddde-xx" in place as plain decimal digits.
std::size_t writePlainDecimal(const char* general, std::size_t size, char* out) {
    const char* const end = general + size;
    const char* const exponentMark = static_cast<const char*>(std::memchr(general, 'e', size));
    int exponent = 0;
    std::from_chars(exponentMark[1] == '+' ? exponentMark + 2 : exponentMark + 1, end, exponent);
    char* at = out;
    const char* digit = general;
    if (*digit == '-') {
        *at++ = *digit++;
    }
    char digits[24];
    std::size_t digitCount = 0;
    for (; digit != exponentMark; ++digit) {
        if (*digit != '.') {
            digits[digitCount++] = *digit;
        }
    }
    if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -exponent - 1, '0');
        return static_cast<std::size_t>(std::copy_n(digits, digitCount, at) - out);
    }
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digitCount <= integerDigits) {
        at = std::copy_n(digits, digitCount, at);
        return static_cast<std::size_t>(std::fill_n(at, integerDigits - digitCount, '0') - out);
    }
    at = std::copy_n(digits, integerDigits, at);
    *at++ = '.';
    return static_cast<std::size_t>(
        std::copy_n(digits + integerDigits, digitCount - integerDigits, at) - out);
}

template <typename Real>
std::size_t writeGcodeNumber(Real value, int significantDigits, char* out) {
    if (value == 0) {
        *out = '0'; // also a negative zero, as in the general format
        return 1;
    }
    char general[32];
    const auto result = std::to_chars(general, general + sizeof general, value,
                                      std::chars_format::general, significantDigits);
    const std::size_t size = static_cast<std::size_t>(result.ptr - general);
    if (std::memchr(general, 'e', size) == nullptr) {
        std::memcpy(out, general, size);
        return size;
    }
    return writePlainDecimal(general, size, out);
}

} // namespace

std::size_t writeGcodeSingle(float value, char* out) {
    return writeGcodeNumber(value, 7, out);
}

std::string formatGcodeSingle(float value) {
    char text[gcodeSingleMaxSize];
    return std::string(text, writeGcodeSingle(value, text));
}

std::string formatGcodeDouble(double value) {
    char text[400]; // the smallest double has 324 zeros after the point
    return std::string(text, writeGcodeNumber(value, 15, text));
}

} // namespace support
