/*
 * Tests writePng by writing to a temporary file named after the running test and reading the bytes
 * back. A small image is checked against bytes from an independent encoder, a large one for its
 * split into stored blocks, and an unwritable path for the exception.
 */
#include "png_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class PngWriterTest : public ::testing::Test {
  protected:
    Bytes writeAndRead(const winauto::RgbImage& image) {
        winauto::writePng(file_, image);
        std::ifstream in(file_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Removes the file after each test; a test may point file_ somewhere else first.
    void TearDown() override { std::filesystem::remove(file_); }

    // Initialised with each test object while its test runs, so current_test_info names that test.
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
};

// Reads a big-endian 32-bit value at byte offset at, the way PNG stores lengths and checksums.
std::uint32_t bigEndianAt(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The bytes Python's zlib and a hand-built PNG give for the same 2 x 2 picture.
TEST_F(PngWriterTest, SmallPictureMatchesAnIndependentEncoder) {
    const winauto::RgbImage image{2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}};
    const Bytes expected{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                         0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02,
                         0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00,
                         0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x0e, 0x00, 0xf1, 0xff,
                         0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                         0xff, 0xff, 0x1f, 0xee, 0x05, 0xfb, 0xde, 0xdd, 0xec, 0x2b, 0x00, 0x00,
                         0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    EXPECT_EQ(writeAndRead(image), expected);
}

// A screenshot's rows run past one stored block (65535 bytes): the data is split into full
// blocks, only the last marked final, and the checksum covers all of it.
TEST_F(PngWriterTest, LargePictureSpansStoredBlocks) {
    constexpr int kWidth = 200;
    constexpr int kHeight = 120;
    winauto::RgbImage image{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + c * 11) & 255));
            }
        }
    }
    const Bytes png = writeAndRead(image);
    // Offset of the IDAT chunk: the 8-byte signature, then the IHDR chunk of 4 length, 4 type, 13
    // data and 4 CRC bytes.
    constexpr std::size_t kIdat = 8 + 25;
    ASSERT_EQ(std::string(png.begin() + kIdat + 4, png.begin() + kIdat + 8), "IDAT");
    // Each row is 200 * 3 + 1 = 601 bytes, times 120 rows.
    const std::size_t raw = (kWidth * 3 + 1) * kHeight; // 72120 bytes
    // The zlib stream starts after the IDAT length and type.
    const std::size_t stream = kIdat + 8;
    // Expected IDAT length: 2 header bytes, then each block's 5 header bytes plus its data, then
    // the 4-byte Adler-32, giving 2 + 65540 + 6590 + 4 = 72136.
    EXPECT_EQ(bigEndianAt(png, kIdat), 2 + 5 + 65535 + 5 + (raw - 65535) + 4);
    EXPECT_EQ(png[stream + 2], 0); // first block, not final
    EXPECT_EQ(png[stream + 3] | (png[stream + 4] << 8), 65535);
    // These bytes hold the complement of 65535, which is 0.
    EXPECT_EQ(png[stream + 5] | (png[stream + 6] << 8), 0);
    const std::size_t second = stream + 2 + 5 + 65535;
    EXPECT_EQ(png[second], 1); // last block
    EXPECT_EQ(png[second + 1] | (png[second + 2] << 8), static_cast<int>(raw - 65535));
    // A length and its stored complement XOR to all ones.
    EXPECT_EQ((png[second + 1] | (png[second + 2] << 8)) ^
                  (png[second + 3] | (png[second + 4] << 8)),
              0xFFFF);
    EXPECT_EQ(bigEndianAt(png, second + 5 + (raw - 65535)), 0xdd7fdaa6u); // Adler-32 by Python
}

TEST_F(PngWriterTest, UnwritablePathFails) {
    // This folder does not exist, so opening the file fails.
    file_ = std::filesystem::temp_directory_path() / "no-such-folder" / "x.png";
    EXPECT_THROW(winauto::writePng(file_, winauto::RgbImage{1, 1, {0, 0, 0}}), std::runtime_error);
}

} // namespace
