#pragma once

#include <filesystem>
#include <string>

namespace fontgen_test {

// The generated font as its raw bytes.
std::string readFontBytes(const std::filesystem::path& file);

// The 6763 characters of GB2312: rows 0xB0 to 0xF7, cells 0xA1 to 0xFE, without the five empty
// cells at the end of row 0xD7.
std::u32string listGb2312Characters();

} // namespace fontgen_test
