#include "png_file.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

TEST(PngFile, WritesPixelsThatReadBack) {
    const gcode_picture::Picture picture{
        3, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}, {250, 251, 252}, {0, 0, 0}}};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "gcode-picture-png-test.png";
    gcode_picture::writePng(picture, file);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, file.string().c_str()), 0);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    std::vector<gcode_picture::Colour> pixels(6);
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    EXPECT_EQ(pixels, picture.pixels);
    std::filesystem::remove(file);
}

TEST(PngFile, ReportsAFileThatCannotBeWritten) {
    const gcode_picture::Picture picture{1, 1, {{0, 0, 0}}};
    EXPECT_THROW(gcode_picture::writePng(picture, "/nonexistent-folder/picture.png"),
                 support::Error);
}
