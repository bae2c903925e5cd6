#include "font_file.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <system_error>

namespace glyphmill {

std::ifstream openFontFile(const std::filesystem::path& fontFile) {
    std::error_code error;
    const auto status = std::filesystem::status(fontFile, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw support::Error(support::ErrorKind::InvalidArgument, "不是普通文件");
    }
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(fontFile, error) > kMaxFontBytes) {
        throw support::Error(support::ErrorKind::InvalidArgument, "文件大于256 MB");
    }
    std::ifstream font(fontFile, std::ios::binary);
    if (!font) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot open the font file " + support::pathText(fontFile));
    }
    return font;
}

} // namespace glyphmill
