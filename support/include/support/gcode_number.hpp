#pragma once

#include <cstddef>
#include <string>

namespace support {

// Numbers in G-code files: the general format's 7 significant digits of a float, but always in
// plain decimal notation, because machine controllers do not read the exponent form: 1.192093e-07
// is written 0.0000001192093, 1.234568e+07 is written 12345680.

// Enough room for any float written by writeGcodeSingle.
inline constexpr std::size_t gcodeSingleMaxSize = 64;

// Writes the text of value to out (at least gcodeSingleMaxSize chars) and returns its length.
std::size_t writeGcodeSingle(float value, char* out);
std::string formatGcodeSingle(float value);

} // namespace support
