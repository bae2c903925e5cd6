#include "support/file_replacement.hpp"

#include <cstring>

namespace support {

std::string describeSystemError(int code) {
    return std::strerror(code);
}

} // namespace support
