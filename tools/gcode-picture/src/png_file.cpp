#include "png_file.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <png.h>

#include <string>

namespace gcode_picture {
namespace {

[[noreturn]] void failToWrite(const std::filesystem::path& file, const std::string& reason) {
    throw support::Error(support::ErrorKind::FileError,
                         "cannot write " + support::pathText(file) + ": " + reason);
}

} // namespace

void writePng(const Picture& picture, const std::filesystem::path& file) {
    static_assert(sizeof(Colour) == 3, "pixels are packed RGB triples");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // Encoded in memory first (the first call measures), so that the file is replaced whole.
    png_alloc_size_t size = 0;
    std::string bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr) !=
        0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0,
                                      nullptr) != 0) {
            bytes.resize(size);
        }
    }
    if (image.warning_or_error & PNG_IMAGE_ERROR) {
        const std::string reason = image.message;
        png_image_free(&image);
        failToWrite(file, reason);
    }
    try {
        support::replaceFile(file, bytes);
    } catch (const support::Error& error) {
        failToWrite(file, error.what());
    }
}

} // namespace gcode_picture
