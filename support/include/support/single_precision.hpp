#pragma once

namespace support {

// Stores a double-precision result as single precision, rounding to nearest. A result that single
// precision cannot hold (beyond its range, infinite or not a number) fails with an overflow error,
// as storing into a single-precision variable does, instead of carrying an infinity onwards.
float toSingle(double value);

} // namespace support
