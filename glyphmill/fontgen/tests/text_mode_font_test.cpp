// The generated font as the text mode finds and engraves it: every Chinese character as the window
// does, the Latin letters, digits and punctuation and the full-width punctuation.
#include "font_text.hpp"

#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_block.hpp"
#include "glyphmill/text_font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/text_codec.hpp"

namespace {

std::u32string asciiCharacters() {
    std::u32string text;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        text += c;
    }
    return text;
}

std::u32string fullWidthCharacters() {
    std::u32string text;
    for (char32_t c = U'！'; c <= U'～'; ++c) {
        const char32_t ascii = c - U'！' + U'!';
        const bool alphanumeric = (ascii >= U'0' && ascii <= U'9') ||
                                  (ascii >= U'A' && ascii <= U'Z') ||
                                  (ascii >= U'a' && ascii <= U'z');
        if (!alphanumeric) {
            text += c;
        }
    }
    return text + U"。、“”‘’《》【】…—";
}

struct Shape {
    glyphmill::StrokeTable table;
    int advance = 0;
    int low = 0; // lowest and highest Y of the engraved points
    int high = 0;
};

Shape readShape(const std::u32string& body) {
    const auto parse = glyphmill::parseStrokes(body);
    EXPECT_TRUE(std::holds_alternative<glyphmill::StrokeTable>(parse));
    Shape shape{std::get<glyphmill::StrokeTable>(parse)};
    shape.advance = shape.table.at(shape.table.size()).x;
    shape.low = 1000;
    shape.high = -1000;
    for (int j = 1; j < shape.table.size(); ++j) {
        shape.low = std::min(shape.low, shape.table.at(j).y);
        shape.high = std::max(shape.high, shape.table.at(j).y);
    }
    return shape;
}

} // namespace

TEST(GeneratedLatinFont, AsciiShapesAreNarrowerThanAnEmAndSitOnTheBaseline) {
    const std::u32string ascii = asciiCharacters();
    const glyphmill::TextFont font = glyphmill::readTextFont(GENERATED_FONT, ascii);
    ASSERT_EQ(font.characterHeight, 128.0);
    ASSERT_EQ(font.bodies.size(), ascii.size());
    for (const char32_t c : ascii) {
        const Shape shape = readShape(font.bodies.at(c));
        SCOPED_TRACE(static_cast<char>(c));
        EXPECT_TRUE(glyphmill::engravesSomething(shape.table));
        EXPECT_GT(shape.advance, 10);
        EXPECT_LT(shape.advance, 128);
        EXPECT_GE(shape.low, -8); // descenders and brackets reach a little below the em
        EXPECT_LE(shape.high, 128);
    }
    // Capitals and digits stand on the baseline and are as high as each other.
    for (const char32_t c : std::u32string(U"EHILTZ1")) {
        const Shape shape = readShape(font.bodies.at(c));
        EXPECT_EQ(shape.low, 18) << static_cast<char>(c);
        EXPECT_EQ(shape.high, 18 + 74) << static_cast<char>(c);
    }
    EXPECT_LT(readShape(font.bodies.at(U'i')).advance, readShape(font.bodies.at(U'm')).advance);
}

TEST(GeneratedLatinFont, FullWidthPunctuationTakesAWholeEm) {
    const std::u32string wide = fullWidthCharacters();
    const glyphmill::TextFont font = glyphmill::readTextFont(GENERATED_FONT, wide);
    ASSERT_EQ(font.bodies.size(), wide.size());
    for (const char32_t c : wide) {
        const Shape shape = readShape(font.bodies.at(c));
        EXPECT_TRUE(glyphmill::engravesSomething(shape.table)) << static_cast<unsigned>(c);
        EXPECT_EQ(shape.advance, 128) << static_cast<unsigned>(c);
        EXPECT_GE(shape.low, -8) << static_cast<unsigned>(c);
        EXPECT_LE(shape.high, 128) << static_cast<unsigned>(c);
    }
    // The comma and the full stop sit in the lower left of their em, the dash spans it.
    for (const char32_t c : std::u32string(U"，。、")) {
        const Shape shape = readShape(font.bodies.at(c));
        EXPECT_LT(shape.high, 64) << static_cast<unsigned>(c);
        for (int j = 1; j < shape.table.size(); ++j) {
            EXPECT_LT(shape.table.at(j).x, 64) << static_cast<unsigned>(c);
        }
    }
}

// For every character beyond ASCII the text mode finds the shape the window finds, and lays a
// text of that one character out as the window lays the character out: `--text X` and `X` write
// the same program. (The window's lookup starts at the character's header: the font tests show
// that no earlier line holds the character.)
TEST(GeneratedTextModeFont, FindsAndPlacesEveryCharacterAsTheWindowDoes) {
    const std::string bytes = fontgen_test::readFontBytes(GENERATED_FONT);
    std::u32string characters;
    std::vector<std::size_t> headerAt;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        const std::u32string text = support::decodeGbk(line);
        if (line.rfind("*0", 0) == 0 && text.back() >= 0x80) {
            characters += text.back();
            headerAt.push_back(start);
        }
        start = end + 2;
    }
    ASSERT_GE(characters.size(), 9500u);
    std::istringstream whole(bytes);
    const glyphmill::TextFont font = glyphmill::readTextFont(whole, characters);
    ASSERT_EQ(font.bodies.size(), characters.size());
    std::istringstream window(bytes);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        window.clear();
        window.seekg(static_cast<std::streamoff>(headerAt[i]));
        const auto body = glyphmill::findGlyphDefinition(window, c);
        ASSERT_TRUE(body.has_value());
        ASSERT_EQ(font.bodies.at(c), *body) << static_cast<unsigned>(c);
        const auto table = std::get<glyphmill::StrokeTable>(glyphmill::parseStrokes(*body));
        const glyphmill::LineGlyph glyph = table;
        const glyphmill::GlyphShape outline = glyphmill::shapeFromStrokes(table);
        const glyphmill::TextItem item{glyphmill::TextGlyph{&outline}, 0};
        ASSERT_EQ(glyphmill::layOutText({&item, 1}, glyphmill::BlockGeometry{}),
                  glyphmill::layOutLine({&glyph, 1}, glyphmill::LineGeometry{}))
            << static_cast<unsigned>(c);
    }
}
