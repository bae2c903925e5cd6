#include "wide_text.hpp"

#include "support/text_codec.hpp"

namespace glyphmill::win {
namespace {

// wchar_t is UTF-16 on Windows.
std::wstring toWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

} // namespace

std::wstring widenUtf8(std::string_view text) {
    return toWide(support::encodeUtf16(support::decodeUtf8(text)));
}

std::wstring widenGbk(std::string_view text) {
    return toWide(support::encodeUtf16(support::decodeGbk(text)));
}

// A character outside the basic plane is one character, as typed, not two halves.
std::u32string toUtf32(std::wstring_view text) {
    return support::decodeUtf16(std::u16string(text.begin(), text.end()));
}

} // namespace glyphmill::win
