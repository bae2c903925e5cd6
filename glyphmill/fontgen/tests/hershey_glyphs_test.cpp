#include "fontgen/hershey_glyphs.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

namespace {

// A font list in hersheytext's layout: every glyph from '!' a vertical bar 2 units right of its
// place in the list, the first one drawn in two strokes.
std::string hersheyJson() {
    std::string json = R"({"other": {"chars": [{"d": "M0,0 L9,9", "o": 3}]},
        "futural": {"name": "Sans 1-stroke", "chars": [
        {"d": "M5,1 L5,15 M5,20 L4,21 5,22", "o": 5})";
    for (int i = 1; i < 95; ++i) {
        json += R"(, {"d": "M2,1 L2,22", "o": )" + std::to_string(4 + i % 3) + "}";
    }
    return json + "]}}";
}

} // namespace

TEST(HersheyGlyphs, ReadsEveryGlyphOfTheNamedFontFromTheExclamationMark) {
    const auto glyphs = fontgen::readHersheyFont(hersheyJson(), "futural");
    ASSERT_EQ(glyphs.size(), 94u);
    const fontgen::HersheyGlyph& exclamation = glyphs.at(U'!');
    EXPECT_EQ(exclamation.halfAdvance, 5);
    ASSERT_EQ(exclamation.strokes.size(), 2u);
    ASSERT_EQ(exclamation.strokes[1].size(), 3u);
    EXPECT_EQ(exclamation.strokes[1][2].x, 5);
    EXPECT_EQ(exclamation.strokes[1][2].y, 22);
    EXPECT_EQ(glyphs.at(U'~').halfAdvance, 4 + 93 % 3);
    EXPECT_THROW(fontgen::readHersheyFont(hersheyJson(), "missing"), support::Error);
    EXPECT_THROW(
        fontgen::readHersheyFont(R"({"futural": {"chars": [{"d": "M1,x", "o": 3}]}})", "futural"),
        support::Error);
}

TEST(HersheyGlyphs, DesignsAsciiAtTheirAdvanceAndFullWidthPunctuationAtAWholeEm) {
    const auto characters =
        fontgen::designLatinCharacters(fontgen::readHersheyFont(hersheyJson(), "futural"));
    ASSERT_EQ(characters.size(), 94u + 32u + 12u);
    for (const fontgen::SourceCharacter& c : characters) {
        ASSERT_FALSE(c.strokes.empty());
        if (c.character < 0x80) {
            const int half = c.character == U'!' ? 5 : 4 + (c.character - U'!') % 3;
            EXPECT_EQ(c.advance, static_cast<int>(2 * half * fontgen::kHersheyScale + 0.5));
        } else {
            EXPECT_EQ(c.advance, fontgen::kAdvanceX) << static_cast<unsigned>(c.character);
        }
    }
    // The baseline (Hershey 22) lies on the grid's baseline: 8 data units a grid unit, from -124.
    const fontgen::SourceCharacter& bar = characters[1]; // '"'
    EXPECT_DOUBLE_EQ(bar.strokes[0][1].y, fontgen::kHersheyBaseline * 8 - 124);
}
