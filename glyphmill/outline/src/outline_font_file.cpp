#include "glyphmill/outline_font_file.hpp"

#include "glyphmill/outline_font.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace glyphmill {
namespace {

// The sfnt versions that start a font file (OpenType 1.9, "Organization of an OpenType Font":
// 0x00010000 and 'OTTO'; 'true' for Apple's TrueType) and the tag of a collection ('ttcf').
constexpr std::array<std::string_view, 3> kOutlineTags = {std::string_view("\0\1\0\0", 4), "OTTO",
                                                          "true"};
constexpr std::string_view kCollectionTag = "ttcf";

[[noreturn]] void refuse(const char* reason) {
    throw support::Error(support::ErrorKind::InvalidArgument, reason);
}

} // namespace

FontFileKind detectFontFileKind(std::string_view firstBytes) {
    const std::string_view tag = firstBytes.substr(0, 4);
    if (tag == kCollectionTag) {
        return FontFileKind::OutlineCollection;
    }
    for (const std::string_view outline : kOutlineTags) {
        if (tag == outline) {
            return FontFileKind::Outline;
        }
    }
    return FontFileKind::Shape;
}

FontFileKind detectFontFileKind(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return FontFileKind::Shape;
    }
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> bytes{};
    in.read(bytes.data(), bytes.size());
    return detectFontFileKind(
        std::string_view(bytes.data(), static_cast<std::size_t>(in.gcount())));
}

std::vector<unsigned char> readOutlineFontFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        refuse("不是普通文件");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot open the font file " + support::pathText(file));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot read the font file " + support::pathText(file));
    }
    if (size > kMaxOutlineCollectionBytes) {
        refuse("文件大于256 MB");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot read the font file " + support::pathText(file));
    }
    const std::string_view first(reinterpret_cast<const char*>(bytes.data()),
                                 std::min<std::size_t>(bytes.size(), 4));
    if (detectFontFileKind(first) != FontFileKind::OutlineCollection &&
        size > kMaxOutlineFontBytes) {
        refuse("文件大于64 MB");
    }
    return bytes;
}

std::unique_ptr<OutlineFont> openOutlineFontFile(const std::filesystem::path& file, long index) {
    return openOutlineFontData(readOutlineFontFile(file), index);
}

} // namespace glyphmill
