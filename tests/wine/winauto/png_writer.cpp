/*
 * Builds a PNG file in memory and writes it in one go. writePng assembles the signature and three
 * chunks. The IDAT data comes from filteredRows, which puts a filter byte before each RGB row, and
 * from storedZlibStream, which wraps those bytes in uncompressed deflate blocks with an Adler-32
 * trailer. appendChunk adds each chunk's length and CRC-32.
 */
#include "png_writer.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace winauto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Computes the standard CRC-32 that PNG chunks carry, over the range begin to end. The lookup
// table is built once, on the first call, as a function-local static.
std::uint32_t crc32(const std::uint8_t* begin, const std::uint8_t* end) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t* byte = begin; byte != end; ++byte) {
        crc = table[(crc ^ *byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Computes Adler-32 over all of the data. Both sums are reduced modulo 65521 at every byte, so
// neither overflows. An empty input gives 1.
std::uint32_t adler32(const Bytes& data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void appendChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so its start is taken after the
    // length has been written.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    appendBigEndian(out, crc32(out.data() + typeStart, out.data() + out.size()));
}

// Each row starts with filter type 0 (none).
Bytes filteredRows(const RgbImage& image) {
    // Each row takes width*3 bytes plus its filter byte; a 2 x 2 image gives 2 * 7 = 14 bytes.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    Bytes rows;
    rows.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * y);
        rows.insert(rows.end(), start, start + static_cast<std::ptrdiff_t>(stride));
    }
    return rows;
}

Bytes storedZlibStream(const Bytes& raw) {
    constexpr std::size_t kMaxStored = 65535;
    Bytes out{0x78, 0x01};
    std::size_t offset = 0;
    // A do-while is used so that an empty input still yields one final empty block. Each block
    // holds at most 65535 bytes; 72120 bytes give one 65535-byte block and a final 6585-byte
    // block.
    do {
        const std::size_t length = std::min(kMaxStored, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Block header: 1 marks the final block and 0 any other, followed by the length in
        // little-endian order and then its one's complement.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}

} // namespace

void writePng(const std::filesystem::path& file, const RgbImage& image) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlibStream(filteredRows(image)));
    appendChunk(png, "IEND", {});
    // A file that cannot be opened leaves the stream failed, so the write does nothing and the
    // check below throws.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace winauto
