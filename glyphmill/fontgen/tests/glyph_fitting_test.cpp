#include "fontgen/glyph_fitting.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

namespace {

using fontgen::DataStroke;
using fontgen::GridPoint;
using fontgen::GridStroke;

// A data point given in grid units, to keep the expectations readable.
fontgen::DataPoint onGrid(double x, double y) {
    return {x * fontgen::kDataUnitsPerGridUnit,
            y * fontgen::kDataUnitsPerGridUnit + fontgen::kDataOriginY};
}

// A horizontal zigzag of n points, 2 grid units high: no three of its points are in line, so
// simplification without tolerance keeps them all.
DataStroke zigzag(int n, double y) {
    DataStroke stroke;
    for (int i = 0; i < n; ++i) {
        stroke.push_back(onGrid(4 + i, y + (i % 2) * 2));
    }
    return stroke;
}

} // namespace

TEST(GlyphFitting, PlacesTheDataBoxOnTheGridRoundingAbsolutePositions) {
    // Halves round to even: 1.5 -> 2, 2.5 -> 2; the lower left corner of the box is the origin.
    const fontgen::FittedGlyph glyph = fontgen::fitGlyph(
        {{{0, -124}, {12, -120}, {20, 900}, {1024, 900}}, {{194, 598}, {230, 572}}});
    ASSERT_EQ(glyph.strokes.size(), 2u);
    EXPECT_EQ(glyph.strokes[0], (GridStroke{{0, 0}, {2, 0}, {2, 128}, {128, 128}}));
    EXPECT_EQ(glyph.strokes[1], (GridStroke{{24, 90}, {29, 87}}));
    EXPECT_EQ(glyph.tolerance, 0);
    EXPECT_EQ(fontgen::countPoints(glyph.strokes), 7);
}

TEST(GlyphFitting, MergesPointsThatRoundTogetherButKeepsDots) {
    const fontgen::FittedGlyph glyph =
        fontgen::fitGlyph({{onGrid(10, 10), onGrid(10.2, 10.1), onGrid(10.4, 12), onGrid(20, 12)},
                           {onGrid(50, 50), onGrid(50.3, 50.2)}});
    EXPECT_EQ(glyph.strokes[0], (GridStroke{{10, 10}, {10, 12}, {20, 12}}));
    EXPECT_EQ(glyph.strokes[1], (GridStroke{{50, 50}, {50, 50}}));
}

TEST(GlyphFitting, SimplifiesOnlyCharactersBeyondTheLimit) {
    // Three zigzags of 33 points and the final move: exactly 100 points.
    const std::vector<DataStroke> fits = {zigzag(33, 10), zigzag(33, 40), zigzag(33, 70)};
    const fontgen::FittedGlyph kept = fontgen::fitGlyph(fits);
    EXPECT_EQ(kept.tolerance, 0);
    EXPECT_EQ(fontgen::countPoints(kept.strokes), 100);

    std::vector<DataStroke> tooMany = fits;
    tooMany[2].push_back(onGrid(60, 90));
    const fontgen::FittedGlyph simplified = fontgen::fitGlyph(tooMany);
    EXPECT_GT(simplified.tolerance, 0);
    EXPECT_LE(fontgen::countPoints(simplified.strokes), 100);
    for (const GridStroke& stroke : simplified.strokes) {
        EXPECT_GE(stroke.size(), 2u);
    }
    EXPECT_EQ(simplified.strokes[2].back(), (GridPoint{60, 90}));
}

TEST(GlyphFitting, RefusesCharactersWithTooManyStrokesToFit) {
    EXPECT_NO_THROW(fontgen::fitGlyph(std::vector<DataStroke>(49, zigzag(5, 10))));
    EXPECT_THROW(fontgen::fitGlyph(std::vector<DataStroke>(50, zigzag(5, 10))), support::Error);
    EXPECT_THROW(fontgen::fitGlyph({DataStroke{}}), support::Error);
}

TEST(GlyphFitting, DouglasPeuckerKeepsEndsAndPointsBeyondTheTolerance) {
    const DataStroke line = {{0, 0}, {5, 1}, {10, 0}, {15, 6}, {20, 0}};
    struct Case {
        double tolerance;
        std::size_t kept;
    };
    for (const Case c : {Case{0.5, 5}, Case{1.5, 4}, Case{6.5, 2}}) {
        const DataStroke simplified = fontgen::simplifyPolyline(line, c.tolerance);
        ASSERT_EQ(simplified.size(), c.kept) << c.tolerance;
        EXPECT_EQ(simplified.front().x, 0);
        EXPECT_EQ(simplified.back().x, 20);
    }
    EXPECT_EQ(fontgen::simplifyPolyline(line, 1.5)[2].x, 15);
    // A closed loop: distances are measured to the end point itself.
    EXPECT_EQ(fontgen::simplifyPolyline({{0, 0}, {3, 4}, {0, 0}}, 4.9).size(), 3u);
}
