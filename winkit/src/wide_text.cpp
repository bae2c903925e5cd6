#include "winkit/wide_text.hpp"

#include "support/text_codec.hpp"

namespace winkit {
namespace {

// wchar_t is UTF-16 on Windows.
std::wstring toWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string toU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::wstring widenUtf8(std::string_view text) {
    return toWide(support::encodeUtf16(support::decodeUtf8(text)));
}

std::wstring widenGbk(std::string_view text) {
    return toWide(support::encodeUtf16(support::decodeGbk(text)));
}

std::string narrowToUtf8(std::wstring_view text) {
    return support::encodeUtf8(support::decodeUtf16(toU16(text)));
}

// A character outside the basic plane is one character, as typed, not two halves.
std::u32string toUtf32(std::wstring_view text) {
    return support::decodeUtf16(toU16(text));
}

std::wstring readWindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

std::string readWindowTextUtf8(HWND window) {
    return narrowToUtf8(readWindowText(window));
}

} // namespace winkit
