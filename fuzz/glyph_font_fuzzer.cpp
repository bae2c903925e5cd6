// A font of unknown origin and a typed character through the lookup, the stroke interpreter and
// the engraving writer. Input: the character in UTF-8 up to the first line feed, then the font's
// bytes.
#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_layout.hpp"
#include "support/text_codec.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) {
        return -1;
    }
    const std::u32string typed = support::decodeUtf8(input.substr(0, lineEnd));
    if (typed.size() != 1) {
        return -1;
    }
    std::istringstream font{std::string(input.substr(lineEnd + 1))};
    const auto body = glyphmill::findGlyphDefinition(font, typed.front());
    if (!body) {
        return 0;
    }
    const glyphmill::StrokeParse strokes = glyphmill::parseStrokes(*body);
    const auto* table = std::get_if<glyphmill::StrokeTable>(&strokes);
    if (table == nullptr) {
        return 0;
    }
    const glyphmill::LineGlyph glyph = *table;
    const glyphmill::LineLayout layout = glyphmill::layOutLine({&glyph, 1}, {});
    if (const auto* points = std::get_if<std::vector<glyphmill::EngravingPoint>>(&layout)) {
        glyphmill::writeEngravingCode(*points, {});
    }
    return 0;
}
