#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

using glyphmill::EngravingPoint;
using glyphmill::LineGeometry;
using glyphmill::LineGlyph;

namespace {

LineGlyph glyph(std::u32string_view body) {
    return std::get<glyphmill::StrokeTable>(glyphmill::parseStrokes(body));
}

std::vector<EngravingPoint> layOut(const std::vector<LineGlyph>& glyphs,
                                   const LineGeometry& geometry) {
    const glyphmill::LineLayout layout = glyphmill::layOutLine(glyphs, geometry);
    EXPECT_TRUE(std::holds_alternative<std::vector<EngravingPoint>>(layout));
    return std::holds_alternative<std::vector<EngravingPoint>>(layout)
               ? std::get<std::vector<EngravingPoint>>(layout)
               : std::vector<EngravingPoint>{};
}

} // namespace

TEST(TextLayout, EachCharacterStartsWhereThePreviousOneStopped) {
    const std::vector<LineGlyph> glyphs = {glyph(U"2,8,(1,2),1,8,(3,0),2,8,(6,-2)"),
                                           glyph(U"2,8,(5,5),1,8,(0,-5)"),
                                           glyph(U"1,8,(1,1),14,8,(-3,4)")};
    EXPECT_EQ(
        layOut(glyphs, {}),
        (std::vector<EngravingPoint>{
            {1, 2, 2}, {4, 2, 1}, {10, 0, 2}, {15, 5, 2}, {15, 0, 1}, {16, 1, 1}, {13, 5, 0}}));
}

TEST(TextLayout, ScalesAndRoundsToThreeDecimalsWithHalvesToEven) {
    const struct {
        std::u32string body;
        double characterHeight;
        double height;
        EngravingPoint point;
    } cases[] = {
        {U"2,8,(1,3)", 16, 1, {0.062f, 0.188f, 2}},   // 0.0625 and 0.1875: halves to even
        {U"2,8,(5,-7)", 16, 1, {0.312f, -0.438f, 2}}, // 0.3125 and -0.4375
        {U"2,8,(-1,1)", 16, 0.001, {0.0f, 0.0f, 2}},  // -0.0000625 rounds to zero
        {U"2,8,(128,64)", 128, 20, {20, 10, 2}},      // the default font at 20 mm
        {U"2,8,(1,2)", 3, 1, {0.333f, 0.667f, 2}},    // thirds
        {U"2,8,(30000,-30000)", 1, 1000, {3e7f, -3e7f, 2}},
    };
    for (const auto& c : cases) {
        const auto points = layOut({glyph(c.body)}, {c.characterHeight, c.height, 0});
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0], c.point) << c.point.x << " " << c.point.y;
    }
}

TEST(TextLayout, SpacingMovesTheKthCharacterByKTimesItAfterScaling) {
    const LineGlyph square = glyph(U"2,8,(0,0),1,8,(0,4),2,8,(8,-4)");
    const auto points = layOut({square, square, square}, {8, 2, 1.5});
    ASSERT_EQ(points.size(), 9u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(points[3 * k].x, 2.0f * k + 1.5f * k) << k;
        EXPECT_EQ(points[3 * k + 1].y, 1.0f) << k;
    }
    // Without a height the spacing is in font units.
    EXPECT_EQ(layOut({square, square}, {8, std::nullopt, 0.25})[3].x, 8.25f);
}

TEST(TextLayout, BlankAdvancesHalfTheCharacterHeightAndCountsForSpacing) {
    const LineGlyph dot = glyph(U"2,8,(1,1),1,8,(0,0),2,8,(9,-1)");
    const auto points = layOut({dot, LineGlyph{}, LineGlyph{}, dot}, {10, 20, 3});
    ASSERT_EQ(points.size(), 6u);
    // 10 units of the first character, two blanks of 5 units: the last one starts at 20 units,
    // 40 mm, and is the fourth character (k = 3).
    EXPECT_EQ(points[3], (EngravingPoint{42 + 9, 2, 2}));
    EXPECT_EQ(layOut({LineGlyph{}}, {10, 20, 3}), std::vector<EngravingPoint>{});
}

TEST(TextLayout, CoordinatesBeyondSinglePrecisionNameTheirCharacter) {
    const std::vector<LineGlyph> glyphs = {glyph(U"2,8,(0,0)"), LineGlyph{}, glyph(U"2,8,(5,5)")};
    const glyphmill::LineLayout layout = glyphmill::layOutLine(glyphs, {1e-30, 1e10, 0});
    ASSERT_TRUE(std::holds_alternative<glyphmill::CoordinateOverflowAt>(layout));
    EXPECT_EQ(std::get<glyphmill::CoordinateOverflowAt>(layout).index, 2u);
}
