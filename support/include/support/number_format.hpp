#pragma once

#include <string>

namespace support {

// Shortest text that shows the value to 7 significant digits, no trailing zeros, "." as the
// decimal point, "0" before the point below 1; a negative zero prints as "0".
std::string formatSingle(float value);

// The same with 15 significant digits.
std::string formatDouble(double value);

} // namespace support
