#pragma once

#include <string>

namespace winkit {

// The program's own version resource as "major.minor.revision", or an empty text when the
// program carries none.
std::wstring readProgramVersion();

} // namespace winkit
