#include "png_file.hpp"

#include "support/error.hpp"

#include <png.h>

namespace gcode_picture {

void writePng(const Picture& picture, const std::filesystem::path& file) {
    static_assert(sizeof(Colour) == 3, "pixels are packed RGB triples");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, file.string().c_str(), 0, picture.pixels.data(), 0,
                                nullptr) == 0) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw support::Error(support::ErrorKind::FileError,
                             "cannot write " + file.string() + ": " + reason);
    }
}

} // namespace gcode_picture
