#include "font_text.hpp"

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_layout.hpp"

#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// Where each shape's header line starts, by the character that names it.
std::map<char32_t, std::streamoff> indexHeaders(const std::string& font) {
    std::map<char32_t, std::streamoff> headers;
    for (std::size_t start = 0; start < font.size();) {
        const std::size_t end = font.find("\r\n", start);
        const std::string line = font.substr(start, end - start);
        if (line.rfind("*0", 0) == 0 && line.rfind("*0,", 0) != 0) {
            headers.emplace(support::decodeGbk(line).back(), static_cast<std::streamoff>(start));
        }
        start = end + 2;
    }
    return headers;
}

} // namespace

// Every character of GB2312 goes through the real lookup, the interpreter and the writer: found,
// within 100 points, strokes that start lifted and end lifted on the grid. The lookup reads from
// the character's header on (the font tests show that no earlier line holds the character, so
// this finds what a lookup over the whole file finds); every 64th character is looked up over the
// whole file, as the program does.
TEST(Gb2312Walk, EveryCharacterIsFoundParsedAndWritten) {
    const std::u32string characters = fontgen_test::listGb2312Characters();
    ASSERT_EQ(characters.size(), 6763u);
    const std::string fontBytes = fontgen_test::readFontBytes(GENERATED_FONT);
    const std::map<char32_t, std::streamoff> headers = indexHeaders(fontBytes);
    std::istringstream font(fontBytes);
    int mostPoints = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        const std::string name = support::encodeUtf8(std::u32string(1, character));
        const auto header = headers.find(character);
        ASSERT_NE(header, headers.end()) << name;
        font.clear();
        font.seekg(i % 64 == 0 ? 0 : header->second);
        const std::optional<std::u32string> body = glyphmill::findGlyphDefinition(font, character);
        ASSERT_TRUE(body.has_value()) << name;
        const glyphmill::StrokeParse parse = glyphmill::parseStrokes(*body);
        ASSERT_TRUE(std::holds_alternative<glyphmill::StrokeTable>(parse)) << name;
        const auto& table = std::get<glyphmill::StrokeTable>(parse);
        const int points = table.size();
        ASSERT_GE(points, 3) << name;
        ASSERT_LE(points, 100) << name;
        mostPoints = std::max(mostPoints, points);
        EXPECT_EQ(table.at(1).pen, glyphmill::PenUp) << name;
        EXPECT_EQ(table.at(2).pen, glyphmill::PenDown) << name;
        EXPECT_EQ(table.at(points).pen, glyphmill::PenUp) << name;
        EXPECT_EQ(table.at(points).x, 128) << name;
        EXPECT_EQ(table.at(points).y, 0) << name;
        for (int i = 1; i < points; ++i) {
            const glyphmill::StrokePoint& point = table.at(i);
            ASSERT_TRUE(point.pen == glyphmill::PenUp || point.pen == glyphmill::PenDown) << name;
            ASSERT_TRUE(point.x >= 0 && point.x <= 128 && point.y >= 0 && point.y <= 128) << name;
        }
        const glyphmill::LineGlyph glyph = table;
        const auto layout = glyphmill::layOutLine({&glyph, 1}, {});
        const std::vector<std::string> lines = glyphmill::writeEngravingCode(
            std::get<std::vector<glyphmill::EngravingPoint>>(layout), {});
        EXPECT_GT(lines.size(), static_cast<std::size_t>(points)) << name;
        EXPECT_EQ(lines.back(), "N" + std::to_string(lines.size() - 1) + " M30") << name;
    }
    EXPECT_EQ(mostPoints, 100);
}
