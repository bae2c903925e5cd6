#pragma once

#include <string>
#include <string_view>

namespace support {

// Font files and G-code files are GBK (code page 936), whatever the system's code page.
// A byte that does not decode becomes one substitute character (U+FFFD, or the code page's own
// substitute on Windows), so a damaged line never matches a typed ideograph.
std::u32string decodeGbk(std::string_view bytes);

// Characters that GBK cannot hold fail with an invalid-argument error.
std::string encodeGbk(std::u32string_view text);

// UTF-8 is the text of command lines and terminals; invalid sequences become U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view text);

// UTF-16 is the text of Windows; a character outside the basic plane is one surrogate pair, and a
// lone surrogate stays a character of its own.
std::u32string decodeUtf16(std::u16string_view text);
std::u16string encodeUtf16(std::u32string_view text);

} // namespace support
