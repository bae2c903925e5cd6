#include "png_file.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <zlib.h>

#include <string_view>

namespace gcode_picture {
namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A chunk: its length, its type and data, and the CRC of type and data.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type).append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(0, checked, static_cast<uInt>(type.size() + data.size()))));
}

// The rows, each after its filter byte (0: none), compressed as one zlib stream.
std::string compressRows(const Picture& picture) {
    std::string rows;
    const auto* bytes = reinterpret_cast<const char*>(picture.pixels.data());
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back('\0');
        rows.append(bytes + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                  reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw support::Error(support::ErrorKind::InvalidArgument, "picture too large to compress");
    }
    compressed.resize(size);
    return compressed;
}

} // namespace

std::string encodePng(const Picture& picture) {
    static_assert(sizeof(Colour) == 3, "pixels are packed RGB triples");
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressRows(picture));
    appendChunk(png, "IEND", {});
    return png;
}

void writePng(const Picture& picture, const std::filesystem::path& file) {
    try {
        support::replaceFile(file, encodePng(picture));
    } catch (const support::Error& error) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot write " + support::pathText(file) + ": " + error.what());
    }
}

} // namespace gcode_picture
