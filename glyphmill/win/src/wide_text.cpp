#include "wide_text.hpp"

#include <windows.h>

namespace glyphmill::win {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring widen(UINT codePage, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::wstring widenUtf8(std::string_view text) {
    return widen(CP_UTF8, text);
}

std::wstring widenGbk(std::string_view text) {
    return widen(kGbkCodePage, text);
}

// A character outside the basic plane is one character, as typed, not two halves.
std::u32string toUtf32(std::wstring_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            out.push_back(0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(static_cast<char32_t>(text[i]));
        }
    }
    return out;
}

} // namespace glyphmill::win
