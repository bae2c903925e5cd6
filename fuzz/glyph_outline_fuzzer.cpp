// Outline fonts from anywhere: the bytes of a font file through the engine (FreeType), the
// flattening and the text layout to the program, as the text mode runs them, and through the
// reader of the family name that Windows asks GDI for. Input: one byte of options (the face of a
// collection, the tolerance), then the font file.
#include "glyphmill/line_command.hpp"
#include "glyphmill/sfnt_facts.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const std::filesystem::path font =
        std::filesystem::temp_directory_path() / ("fuzz-glyph-outline-" + std::to_string(getpid()));
    std::ofstream(font, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    glyphmill::LineOptions options;
    options.height = 10;
    options.tolerance = 0.5 / static_cast<double>(1 + (data[0] >> 2));
    options.align = glyphmill::TextAlign::Center;
    const glyphmill::FontChoice fonts[] = {{font, std::nullopt, data[0] & 3}};
    glyphmill::generateLineText(U"Ag O中\n永&", fonts, options);
    glyphmill::readSfntFacts({data + 1, size - 1}, data[0] & 3);
    return 0;
}
