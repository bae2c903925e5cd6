#include "support/gcode_number.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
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

std::size_t writeGcodeNumber(float value, char* out) {
    if (value == 0) {
        *out = '0'; // also a negative zero, as in the general format
        return 1;
    }
    char general[32];
    const auto result =
        std::to_chars(general, general + sizeof general, value, std::chars_format::general, 7);
    const std::size_t size = static_cast<std::size_t>(result.ptr - general);
    if (std::memchr(general, 'e', size) == nullptr) {
        std::memcpy(out, general, size);
        return size;
    }
    return writePlainDecimal(general, size, out);
}

// The exact seven-digit text of a float from 0.00001 to below 10000000, the magnitudes of every
// job, in integer arithmetic: the general conversion with a precision costs ten times as much,
// and a large job formats a million coordinates. Returns 0 for the magnitudes it leaves to it.
std::size_t writeSevenDigitsExactly(float value, char* out) {
    constexpr std::uint64_t powersOfTen[] = {1,         10,         100,         1000,
                                             10000,     100000,     1000000,     10000000,
                                             100000000, 1000000000, 10000000000, 100000000000};
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xff);
    // value = mantissa * 2^-shift; 2^-17 is below 0.00001, 2^24 above 10000000
    if (biasedExponent < 127 - 17 || biasedExponent > 127 + 23) {
        return 0;
    }
    const std::uint64_t mantissa = (bits & 0x7fffff) | 0x800000;
    const int shift = 127 + 23 - biasedExponent;
    // decade: value lies in [10^decade, 10^(decade + 1)); first guess from the binary exponent
    int decade = ((biasedExponent - 127) * 1233) >> 12;
    std::uint64_t digits = 0;
    std::uint64_t rest = 0;
    for (;;) {
        if (decade < -5 || decade > 6) {
            return 0;
        }
        // value * 10^(6 - decade), split into its integer part and the bits below the point
        const std::uint64_t scaled = mantissa * powersOfTen[6 - decade];
        digits = shift > 0 ? scaled >> shift : scaled;
        rest = shift > 0 ? scaled & ((std::uint64_t{1} << shift) - 1) : 0;
        if (digits < 1000000) {
            --decade;
        } else if (digits >= 10000000) {
            ++decade;
        } else {
            break;
        }
    }
    const std::uint64_t half = shift > 0 ? std::uint64_t{1} << (shift - 1) : 1;
    if (shift > 0 && (rest > half || (rest == half && (digits & 1) != 0))) {
        ++digits; // halves to the even neighbour, as the general format rounds
    }
    if (digits == 10000000) {
        digits = 1000000;
        ++decade;
    }
    char text[8];
    for (int i = 6; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int significant = 7;
    while (text[significant - 1] == '0') {
        --significant;
    }
    char* at = out;
    if (bits >> 31) {
        *at++ = '-';
    }
    if (decade < 0) {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -decade - 1, '0');
        return static_cast<std::size_t>(std::copy_n(text, significant, at) - out);
    }
    const int integerDigits = decade + 1;
    at = std::copy_n(text, std::min(integerDigits, 7), at);
    at = std::fill_n(at, std::max(integerDigits - 7, 0), '0');
    if (significant > integerDigits) {
        *at++ = '.';
        at = std::copy_n(text + integerDigits, significant - integerDigits, at);
    }
    return static_cast<std::size_t>(at - out);
}

// A float that is the float nearest to a whole number of hundredths below 100000 in magnitude,
// the coordinates of every contour point, has those hundredths for its seven significant digits:
// it lies within less than half a unit of the seventh digit of them (0.49 of it at most, just
// below 10000). Writing them costs a fraction of the general path. Returns that number
// of hundredths, or 0 for every other value and for zero.
std::int64_t findWholeHundredths(float value) {
    const double scaled = double{value} * 100;
    if (!(scaled > -1e7 && scaled < 1e7)) {
        return 0;
    }
    const auto hundredths = static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (static_cast<float>(static_cast<double>(hundredths) / 100) != value) {
        return 0;
    }
    return hundredths;
}

std::size_t writeWholeHundredths(std::int64_t hundredths, char* out) {
    char* at = out;
    if (hundredths < 0) {
        *at++ = '-';
    }
    const auto magnitude = static_cast<std::uint32_t>(hundredths < 0 ? -hundredths : hundredths);
    at = std::to_chars(at, at + 8, magnitude / 100).ptr;
    if (const std::uint32_t fraction = magnitude % 100; fraction != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            *at++ = static_cast<char>('0' + fraction % 10);
        }
    }
    return static_cast<std::size_t>(at - out);
}

} // namespace

std::size_t writeGcodeSingle(float value, char* out) {
    if (const std::int64_t hundredths = findWholeHundredths(value); hundredths != 0) {
        return writeWholeHundredths(hundredths, out);
    }
    if (const std::size_t size = writeSevenDigitsExactly(value, out); size != 0) {
        return size;
    }
    return writeGcodeNumber(value, out);
}

std::string formatGcodeSingle(float value) {
    char text[gcodeSingleMaxSize];
    return std::string(text, writeGcodeSingle(value, text));
}

} // namespace support
