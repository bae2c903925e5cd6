#include "text_input.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/text_codec.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace glyphmill::cli {
namespace {

constexpr std::size_t kMaxTextFileBytes = 64u * 1024 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void refuse(const std::string& what, const std::string& why) {
    throw support::Error(support::ErrorKind::InvalidArgument, what + " " + why);
}

} // namespace

std::u32string decodeStrictUtf8(std::string_view bytes, const std::string& what) {
    const std::u32string text = support::decodeUtf8(bytes);
    const bool surrogate =
        std::ranges::any_of(text, [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    if (surrogate || support::encodeUtf8(text) != bytes) {
        refuse(what, "is not valid UTF-8");
    }
    return text;
}

std::u32string normaliseLineEnds(std::u32string text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
            continue;
        }
        // A lone CR (old Mac files, some terminals) ends a line too, never a character to find.
        out += text[i] == U'\r' ? U'\n' : text[i];
    }
    if (!out.empty() && out.back() == U'\n') {
        out.pop_back();
    }
    return out;
}

std::string readInputFile(const std::filesystem::path& file, const std::string& what) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, error)) {
        refuse(what, "cannot be read");
    }
    // Read in blocks up to the limit, so that an endless source (a device, a pipe) is refused too.
    std::string bytes;
    std::string block(1024 * 1024, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxTextFileBytes) {
            refuse(what, "is larger than 64 MB");
        }
    }
    if (in.bad()) {
        refuse(what, "cannot be read");
    }
    return bytes;
}

std::u32string readTextFile(const std::filesystem::path& file) {
    const std::string what = "--text-file " + support::pathText(file);
    const std::string bytes = readInputFile(file, what);
    std::string_view content = bytes;
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    return normaliseLineEnds(decodeStrictUtf8(content, what));
}

} // namespace glyphmill::cli
