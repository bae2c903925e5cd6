#include "fontgen/shape_definition.hpp"

#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/stroke_interpreter.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using fontgen::GridStroke;

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// A glyph of many short strokes that wander across the grid.
std::vector<GridStroke> busyGlyph() {
    std::vector<GridStroke> strokes;
    for (int s = 0; s < 24; ++s) {
        GridStroke stroke;
        for (int i = 0; i < 4; ++i) {
            stroke.push_back({(s * 37 + i * 11) % 120, (s * 53 + i * 29) % 125});
        }
        strokes.push_back(stroke);
    }
    return strokes;
}

} // namespace

TEST(ShapeDefinition, WritesEachStrokeAsALiftedMoveThenEngravedMoves) {
    const std::vector<GridStroke> strokes = {{{1, 2}, {3, 4}, {5, 4}}, {{10, 10}, {10, 10}}};
    const std::vector<std::string> body = fontgen::formatShapeBody(strokes);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0], "2,8,(1,2),1,8,(2,2),8,(2,0),2,8,(5,6),1,8,(0,0),2,8,(118,-10),0");
    EXPECT_EQ(fontgen::countShapeBytes(body), 24);
    EXPECT_EQ(fontgen::formatShapeDefinition(U'中', strokes),
              "*0D6D0,24,\xD6\xD0\r\n" + body[0] + "\r\n");
}

TEST(ShapeDefinition, WrapsLongBodiesBetweenItems) {
    const std::vector<std::string> body = fontgen::formatShapeBody(busyGlyph());
    ASSERT_GT(body.size(), 3u);
    for (std::size_t i = 0; i < body.size(); ++i) {
        EXPECT_LE(body[i].size(), fontgen::kMaxLineLength);
        EXPECT_EQ(body[i].back(), i + 1 < body.size() ? ',' : '0');
        EXPECT_EQ(std::count(body[i].begin(), body[i].end(), '('),
                  std::count(body[i].begin(), body[i].end(), ')'));
    }
    const std::string text = joinLines(body);
    EXPECT_EQ(text.find(",,"), std::string::npos);
    EXPECT_EQ(fontgen::countShapeBytes(body), 24 * (4 + 4 + 3 + 3) + 4 + 1);
    EXPECT_EQ(fontgen::countShapeBytes({text}), fontgen::countShapeBytes(body));
}

TEST(ShapeDefinition, RefusesDisplacementsBeyondOneByteAndCharactersWithoutGbkCode) {
    EXPECT_NO_THROW(fontgen::formatShapeBody({{{0, 10}, {127, -100}}}));
    EXPECT_THROW(fontgen::formatShapeBody({{{0, 10}, {128, -100}}}), support::Error);
    EXPECT_THROW(fontgen::formatShapeBody({{{10, 10}, {-119, 10}}}), support::Error);
    EXPECT_THROW(fontgen::encodeGbkCode(U'\U0001F600'), support::Error);
    EXPECT_THROW(fontgen::encodeGbkCode(U'A'), support::Error);
    EXPECT_EQ(fontgen::encodeGbkCode(U'龍'), 0xFD88u);
}

// What the engraving command reads back from a definition: the lookup by the character in the
// header, then the interpreter, give each stroke's points with pen up at its start, pen down
// after, and the closing lifted move.
TEST(ShapeDefinition, ReadsBackThroughLookupAndInterpreterAsTheGridPoints) {
    for (const std::vector<GridStroke>& strokes :
         {std::vector<GridStroke>{{{1, 2}, {3, 4}, {5, 4}}, {{10, 10}, {10, 10}}}, busyGlyph()}) {
        std::istringstream font("*0,4,test\r\n128,0,0,0\r\n" +
                                fontgen::formatShapeDefinition(U'永', strokes) +
                                fontgen::formatShapeDefinition(U'中', {{{9, 9}, {1, 1}}}));
        const std::optional<std::u32string> body = glyphmill::findGlyphDefinition(font, U'永');
        ASSERT_TRUE(body.has_value());
        const auto table = std::get<glyphmill::StrokeTable>(glyphmill::parseStrokes(*body));

        int position = 1;
        for (const GridStroke& stroke : strokes) {
            for (std::size_t i = 0; i < stroke.size(); ++i, ++position) {
                const glyphmill::StrokePoint& point = table.at(position);
                EXPECT_EQ(point.x, stroke[i].x) << position;
                EXPECT_EQ(point.y, stroke[i].y) << position;
                EXPECT_EQ(point.pen, i == 0 ? glyphmill::PenUp : glyphmill::PenDown) << position;
            }
        }
        EXPECT_EQ(table.at(position).x, fontgen::kAdvanceX);
        EXPECT_EQ(table.at(position).y, 0);
        EXPECT_EQ(table.at(position).pen, glyphmill::PenUp);
        EXPECT_EQ(table.size(), position);
    }
}
