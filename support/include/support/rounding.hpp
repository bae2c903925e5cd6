#pragma once

#include <cstdint>

namespace support {

// Every real-to-integer conversion rounds halves to the even neighbour.
double roundHalfEven(double value);

// Rounds to a number of decimals, halves to even (2.345 -> 2.34 when its binary value is a half).
double roundToDecimals(double value, int decimals);

// Round half to even, then fail with an overflow error outside the target range (NaN included).
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);

// Narrowing and counting that fail with an overflow error instead of wrapping.
std::int16_t narrowToInt16(std::int64_t value);
std::int32_t narrowToInt32(std::int64_t value);
std::int16_t checkedAdd16(std::int16_t a, std::int16_t b);
std::int32_t checkedAdd32(std::int32_t a, std::int32_t b);

} // namespace support
