#include "support/single_precision.hpp"

#include "support/error.hpp"

#include <cmath>

namespace support {

float toSingle(double value) {
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored)) {
        throw Error(ErrorKind::Overflow, "overflow: value out of single-precision range");
    }
    return stored;
}

} // namespace support
