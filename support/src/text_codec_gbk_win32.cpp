#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <windows.h>

namespace support {
namespace {

constexpr UINT kCodePage = 936;

} // namespace

std::u32string decodeGbk(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(kCodePage, 0, bytes.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(kCodePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(wide.data()),
                        length);
    return decodeUtf16(wide);
}

std::string encodeGbk(std::u32string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::u16string utf16 = encodeUtf16(text);
    const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
    const int size = static_cast<int>(utf16.size());
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(kCodePage, 0, wide, size, nullptr, 0, nullptr, &lossy);
    if (lossy) {
        throw Error(ErrorKind::InvalidArgument, "a character cannot be written in GBK");
    }
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage, 0, wide, size, out.data(), length, nullptr, nullptr);
    return out;
}

} // namespace support
