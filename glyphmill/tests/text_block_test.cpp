#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_block.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using glyphmill::BlockGeometry;
using glyphmill::EngravingPoint;
using glyphmill::StrokeTable;
using glyphmill::TextAlign;
using glyphmill::TextItem;

namespace {

StrokeTable shape(std::u32string_view body) {
    return std::get<StrokeTable>(glyphmill::parseStrokes(body));
}

// Ten units high: a bar engraved from x 1 to 9, then on to the next origin (10, 0).
const StrokeTable kWide = shape(U"2,8,(1,1),1,8,(8,0),2,8,(1,-1)");
// A narrow one: a bar from x 1 to 3, advance 4.
const StrokeTable kNarrow = shape(U"2,8,(1,5),1,8,(2,0),2,8,(1,-5)");
const glyphmill::GlyphShape kWideOutline = glyphmill::shapeFromStrokes(kWide);
const glyphmill::GlyphShape kNarrowOutline = glyphmill::shapeFromStrokes(kNarrow);

// A text of the two shapes: W wide, N narrow, a line break, a blank.
std::vector<TextItem> items(std::u32string_view text) {
    std::vector<TextItem> items;
    for (std::size_t k = 0; k < text.size(); ++k) {
        switch (text[k]) {
        case U'\n':
            items.push_back({glyphmill::TextLineBreak{}, k});
            break;
        case U' ':
            items.push_back({glyphmill::TextBlank::Half, k});
            break;
        case U'W':
            items.push_back({glyphmill::TextGlyph{&kWideOutline}, k});
            break;
        default:
            items.push_back({glyphmill::TextGlyph{&kNarrowOutline}, k});
        }
    }
    return items;
}

std::vector<EngravingPoint> layOut(std::u32string_view text, const BlockGeometry& geometry) {
    const auto layout = glyphmill::layOutText(items(text), geometry);
    EXPECT_TRUE(std::holds_alternative<std::vector<EngravingPoint>>(layout));
    return std::holds_alternative<std::vector<EngravingPoint>>(layout)
               ? std::get<std::vector<EngravingPoint>>(layout)
               : std::vector<EngravingPoint>{};
}

// Where each engraved bar starts: the point before every point reached with the pen down.
std::vector<std::pair<float, float>> barStarts(const std::vector<EngravingPoint>& points) {
    std::vector<std::pair<float, float>> starts;
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].pen == glyphmill::PenDown) {
            starts.emplace_back(points[j - 1].x, points[j - 1].y);
        }
    }
    return starts;
}

using Starts = std::vector<std::pair<float, float>>;

// Ten font units high, with the given options.
BlockGeometry geometryWith(const std::function<void(BlockGeometry&)>& set) {
    BlockGeometry geometry;
    geometry.characterHeight = 10;
    set(geometry);
    return geometry;
}

} // namespace

TEST(TextBlock, LinesStackDownwardAndAlignTheirEngravedWidthWithTheWidestLine) {
    // Line 0 "WW" engraves x 1..19; line 1 "W" x 1..9; line 2 "N" x 1..3 at its height 5; the
    // pitch is 12.
    const struct {
        TextAlign align;
        Starts starts;
    } cases[] = {
        {TextAlign::Left, {{1, 1}, {11, 1}, {1, -11}, {1, -19}}},
        {TextAlign::Center, {{1, 1}, {11, 1}, {6, -11}, {9, -19}}},
        {TextAlign::Right, {{1, 1}, {11, 1}, {11, -11}, {17, -19}}},
    };
    for (const auto& c : cases) {
        const BlockGeometry geometry = geometryWith([&](BlockGeometry& g) {
            g.lineSpacing = 2;
            g.align = c.align;
        });
        EXPECT_EQ(barStarts(layOut(U"WW\nW\nN", geometry)), c.starts) << static_cast<int>(c.align);
    }
}

TEST(TextBlock, ScalesThenPlacesTheBoxTopLeftCorner) {
    // Ten units to 5 mm: the first line's top is at Y 40, the widest line starts at X 100.
    BlockGeometry geometry = geometryWith([](BlockGeometry& g) {
        g.height = 5.0;
        g.left = 100;
        g.top = 40;
    });
    EXPECT_EQ(barStarts(layOut(U"W\nW", geometry)), (Starts{{100.5f, 35.5f}, {100.5f, 30.5f}}));
    // Without a corner the first character's origin is where a single character has it.
    geometry.left.reset();
    geometry.top.reset();
    EXPECT_EQ(barStarts(layOut(U"W\nW", geometry)), (Starts{{0.5f, 0.5f}, {0.5f, -4.5f}}));
}

TEST(TextBlock, ColumnsRunRightToLeftAndCharactersTopToBottomCentredInTheirColumn) {
    BlockGeometry geometry = geometryWith([](BlockGeometry& g) {
        g.spacing = 1;
        g.lineSpacing = 2;
        g.vertical = true;
    });
    // Column 0 "WN" at X 12 (one pitch right of column 1), column 1 "W" at X 0. The narrow
    // shape (advance 4) is centred: moved by 3.
    const std::vector<EngravingPoint> points = layOut(U"WN\nW", geometry);
    EXPECT_EQ(barStarts(points), (Starts{{13, 1}, {16, -6}, {1, 1}}));
    // The column's top left is the box's: with a corner at (0, 50) the first column starts at
    // X 12 and Y 40.
    geometry.left = 0;
    geometry.top = 50;
    EXPECT_EQ(barStarts(layOut(U"WN\nW", geometry)), (Starts{{13, 41}, {16, 34}, {1, 41}}));
    // A blank moves down by half a character height (and the spacing).
    EXPECT_EQ(barStarts(layOut(U"W W", geometryWith([](BlockGeometry& g) { g.vertical = true; }))),
              (Starts{{1, 1}, {1, -14}}));
}

TEST(TextBlock, ColumnsAlignTheirEngravedHeightWithTheTallest) {
    // Column 0 "WW" engraves from Y 1 down to -9; column 1 "W" engraves at Y 1.
    const struct {
        TextAlign align;
        float y;
    } cases[] = {{TextAlign::Left, 1}, {TextAlign::Center, -4}, {TextAlign::Right, -9}};
    for (const auto& c : cases) {
        const BlockGeometry geometry = geometryWith([&](BlockGeometry& g) {
            g.align = c.align;
            g.vertical = true;
        });
        const Starts starts = barStarts(layOut(U"WW\nW", geometry));
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_EQ(starts[2].second, c.y) << static_cast<int>(c.align);
    }
}

TEST(TextBlock, TheToolIsLiftedBetweenCharactersWhateverTheirPens) {
    // One ends with the pen down, the next starts with it down, one ends on an unset pen.
    const StrokeTable endsDown = shape(U"2,8,(1,1),1,8,(4,0)");
    const StrokeTable startsDown = shape(U"1,8,(2,2),8,(1,0)");
    const StrokeTable endsUnset = shape(U"2,8,(1,1),1,8,(4,0),14,8,(1,1)");
    const glyphmill::GlyphShape endsDownOutline = glyphmill::shapeFromStrokes(endsDown);
    const glyphmill::GlyphShape startsDownOutline = glyphmill::shapeFromStrokes(startsDown);
    const glyphmill::GlyphShape endsUnsetOutline = glyphmill::shapeFromStrokes(endsUnset);
    const std::vector<TextItem> text = {{glyphmill::TextGlyph{&endsDownOutline}, 0},
                                        {glyphmill::TextGlyph{&startsDownOutline}, 1},
                                        {glyphmill::TextGlyph{&endsUnsetOutline}, 2},
                                        {glyphmill::TextGlyph{&startsDownOutline}, 3}};
    const auto layout = glyphmill::layOutText(text, geometryWith([](BlockGeometry&) {}));
    const auto& points = std::get<std::vector<EngravingPoint>>(layout);
    // Every engraved move stays within one character: its two ends are points of one shape.
    const std::vector<glyphmill::ProgramMove> moves = glyphmill::planEngravingMoves(points);
    const std::vector<std::pair<float, float>> characterRanges = {
        {1, 5}, {7, 8}, {9, 15}, {16, 17}};
    const auto characterOf = [&](float x) {
        for (std::size_t k = 0; k < characterRanges.size(); ++k) {
            if (x >= characterRanges[k].first && x <= characterRanges[k].second) {
                return static_cast<int>(k);
            }
        }
        return -1;
    };
    for (std::size_t j = 1; j < moves.size(); ++j) {
        if (moves[j - 1].engraving && moves[j].engraving) {
            EXPECT_EQ(characterOf(moves[j - 1].x), characterOf(moves[j].x))
                << moves[j - 1].x << " to " << moves[j].x;
        }
    }
    // The count made without laying out is the writer's.
    glyphmill::ProgramLineCounter counter;
    for (const StrokeTable* table : {&endsDown, &startsDown, &endsUnset, &startsDown}) {
        counter.add(glyphmill::countShapeLines(*table));
    }
    EXPECT_EQ(counter.lines(), moves.size());
}

TEST(TextBlock, ASingleLineWithoutOptionsIsLaidOutAsLayOutLineDoesIt) {
    const std::vector<glyphmill::LineGlyph> glyphs = {kWide, std::nullopt, kNarrow};
    const glyphmill::LineGeometry line{10, 7.0, 0.5};
    const auto expected = glyphmill::layOutLine(glyphs, line);
    const auto actual = glyphmill::layOutText(items(U"W N"), geometryWith([](BlockGeometry& g) {
                                                  g.height = 7.0;
                                                  g.spacing = 0.5;
                                              }));
    EXPECT_EQ(std::get<std::vector<EngravingPoint>>(actual),
              std::get<std::vector<EngravingPoint>>(expected));
}

TEST(TextBlock, ACharacterEngravesWhenAPointIsReachedWithThePenDownFromASetPen) {
    EXPECT_TRUE(glyphmill::engravesSomething(kWide));
    EXPECT_TRUE(glyphmill::engravesSomething(shape(U"2,8,(1,1),1,8,(0,0)"))); // a dot
    EXPECT_FALSE(glyphmill::engravesSomething(shape(U"2,8,(1,1),2,8,(5,0)")));
    EXPECT_FALSE(glyphmill::engravesSomething(shape(U"1,8,(1,1)")));
    EXPECT_FALSE(glyphmill::engravesSomething(shape(U"14,8,(1,1),8,(4,0)")));
    EXPECT_FALSE(glyphmill::engravesSomething(shape(U"")));
}
