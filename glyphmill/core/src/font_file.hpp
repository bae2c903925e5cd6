#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace glyphmill {

// Fonts come from anywhere: a file that is not a regular file (a device that never ends, a pipe)
// or that is larger than this is refused before it is read.
inline constexpr std::uintmax_t kMaxFontBytes = 256u * 1024 * 1024;

// Opens a font file for reading. A missing or unreadable file fails with a file error; a file
// that is not a regular file or is larger than kMaxFontBytes fails with an invalid-argument error
// whose message (UTF-8) says why it is refused.
std::ifstream openFontFile(const std::filesystem::path& fontFile);

} // namespace glyphmill
