// A layout file's text through the reader of layout files and the plate window's document, and a
// layout that reads through the whole plate pipeline: glyph source, every kind of element, mirror,
// turn, serial numbers and the writer. Every font is the small hand-made test font
// (GLYPHMILL_TEST_FONT), whatever the file names; a serial layout is cut to three plates, so that
// one input stays one plate's work.
#include "glyphmill/plate_document.hpp"
#include "glyphmill/plate_program.hpp"
#include "support/error.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        glyphmill::PlateDocument::fromJson(input).toJson();
    } catch (const support::Error&) {
    }
    glyphmill::PlateLayout layout;
    try {
        layout = glyphmill::readPlateLayout(input, ".");
    } catch (const support::Error&) {
        return 0;
    }
    if (layout.serial) {
        layout.serial->to = std::min(layout.serial->to, layout.serial->from + 2);
    }
    glyphmill::buildPlatePrograms(
        layout, GLYPHMILL_TEST_FONT,
        [](const std::filesystem::path&, std::u32string_view wanted) {
            return glyphmill::openGlyphSource(std::filesystem::path(GLYPHMILL_TEST_FONT), wanted);
        });
    return 0;
}
