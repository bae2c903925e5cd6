#include "support/file_replacement.hpp"
#include "support/text_codec.hpp"

#include <windows.h>

namespace support {

// FormatMessageW answers in the system's language, as the user's other programs do.
std::string describeSystemError(int code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return "error " + std::to_string(code);
    }
    std::u16string wide(reinterpret_cast<const char16_t*>(text), length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == u'\r' || wide.back() == u'\n')) {
        wide.pop_back();
    }
    return encodeUtf8(decodeUtf16(wide));
}

} // namespace support
