#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace support {
namespace {

// Code page 936 as Windows defines it (it maps 0x80 to the euro sign, plain GBK does not).
constexpr const char* kCodePage = "CP936";

struct IconvCloser {
    void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openConverter(const char* to, const char* from) {
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        throw Error(ErrorKind::FileError, std::string("no converter from ") + from + " to " + to);
    }
    return IconvHandle(handle);
}

} // namespace

std::u32string decodeGbk(std::string_view bytes) {
    // Fonts are decoded line by line: keep one converter per thread instead of one per line.
    // Code page 936 is stateless, so a converter left after an invalid byte needs no reset.
    thread_local const IconvHandle converter = openConverter("UTF-32LE", kCodePage);
    std::u32string out;
    out.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char32_t buffer[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        const std::size_t result =
            iconv(static_cast<iconv_t>(converter.get()), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, (sizeof buffer - outLeft) / sizeof(char32_t));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: one replacement character, then go on after its lead
            // byte.
            out.push_back(U'\uFFFD');
            ++in;
            --inLeft;
        }
    }
    return out;
}

std::string encodeGbk(std::u32string_view text) {
    const IconvHandle converter = openConverter(kCodePage, "UTF-32LE");
    std::string out;
    out.reserve(text.size() * 2);
    char* in = reinterpret_cast<char*>(const_cast<char32_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(char32_t);
    char buffer[512];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result =
            iconv(static_cast<iconv_t>(converter.get()), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            throw Error(ErrorKind::InvalidArgument, "a character cannot be written in GBK");
        }
    }
    return out;
}

} // namespace support
