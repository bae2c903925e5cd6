#include "support/out_of_memory.hpp"

#include "support/file_replacement.hpp"

#ifdef _WIN32
#include <winerror.h>
#else
#include <cerrno>
#endif

namespace support {

std::string describeOutOfMemory() {
#ifdef _WIN32
    return describeSystemError(ERROR_NOT_ENOUGH_MEMORY);
#else
    return describeSystemError(ENOMEM);
#endif
}

} // namespace support
