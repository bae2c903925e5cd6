#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace winauto {

// An 8-bit RGB picture, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3 bytes
};

// Writes a PNG with uncompressed (stored) deflate blocks: large but exact, and small to write.
// Fails with std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& file, const RgbImage& image);

} // namespace winauto
