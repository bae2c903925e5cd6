#pragma once

#include <string>

namespace support {

// The platform's own description of running out of memory (ENOMEM natively, the Win32 error of
// too little memory on Windows, in the system's language there), as UTF-8 text.
std::string describeOutOfMemory();

} // namespace support
