#include "fontgen/font_builder.hpp"

#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A stroke of n points that no simplification without tolerance shortens.
fontgen::DataStroke wavyStroke(int n) {
    fontgen::DataStroke stroke;
    for (int i = 0; i < n; ++i) {
        stroke.push_back({100.0 + i * 8, 100.0 + (i % 2) * 24});
    }
    return stroke;
}

} // namespace

TEST(FontBuilder, WritesShapesInGbkOrderAndLeavesOutWhatGbkCannotHold) {
    const std::vector<fontgen::SourceCharacter> characters = {
        {U'龍', {wavyStroke(40), wavyStroke(40), wavyStroke(40)}}, // 121 points: simplified
        {U'한', {wavyStroke(3)}},
        {U'一', {wavyStroke(2)}},
        {U'中', {wavyStroke(3)}},
    };
    const fontgen::FontBuild build = fontgen::buildFont(characters);
    EXPECT_EQ(build.characterCount, 3);
    EXPECT_EQ(build.notEncodable, 1);
    ASSERT_EQ(build.simplified.size(), 1u);
    EXPECT_EQ(build.simplified[0].character, U'龍');
    EXPECT_EQ(build.simplified[0].rawPoints, 121);
    EXPECT_LE(build.simplified[0].fittedPoints, 100);
    EXPECT_GT(build.simplified[0].tolerance, 0);

    const std::u32string text = support::decodeGbk(build.bytes);
    const std::string header = fontgen::formatFontHeader(3);
    EXPECT_EQ(build.bytes.rfind(header, 0), 0u);
    EXPECT_TRUE(std::all_of(header.begin(), header.end(), [](char c) { return c > 0; }));
    EXPECT_NE(text.find(U"*BIGFONT 3,1,081,0FE\r\n*0,4,gbcbig\r\n128,0,0,0\r\n*0D2BB,"),
              std::u32string::npos);
    const std::size_t yi = text.find(U"*0D2BB,");    // 一
    const std::size_t zhong = text.find(U"*0D6D0,"); // 中
    const std::size_t lung = text.find(U"*0FD88,");  // 龍
    EXPECT_LT(yi, zhong);
    EXPECT_LT(zhong, lung);
    EXPECT_EQ(text.find(U'한'), std::u32string::npos);
    EXPECT_EQ(build.bytes, fontgen::buildFont({characters[3], characters[0], characters[2]}).bytes);
}
