#pragma once

#include <string>
#include <string_view>

namespace glyphmill::win {

// The window speaks UTF-16; the core speaks UTF-8 for messages, UTF-32 for characters and GBK
// for the program text.
std::wstring widenUtf8(std::string_view text);
std::wstring widenGbk(std::string_view text);
std::u32string toUtf32(std::wstring_view text);

} // namespace glyphmill::win
