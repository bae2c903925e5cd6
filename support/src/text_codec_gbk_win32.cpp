#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <windows.h>

namespace support {
namespace {

constexpr UINT kCodePage = 936;

std::u32string utf16ToUtf32(const std::wstring& wide) {
    std::u32string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char32_t unit = wide[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

std::wstring utf32ToUtf16(std::u32string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0x10000) {
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

} // namespace

std::u32string decodeGbk(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(kCodePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), size, wide.data(), length);
    return utf16ToUtf32(wide);
}

std::string encodeGbk(std::u32string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::wstring wide = utf32ToUtf16(text);
    const int size = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int length =
        WideCharToMultiByte(kCodePage, 0, wide.data(), size, nullptr, 0, nullptr, &lossy);
    if (lossy) {
        throw Error(ErrorKind::InvalidArgument, "a character cannot be written in GBK");
    }
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

} // namespace support
