#include "move_drawing.hpp"

#include <gtest/gtest.h>

namespace {

using gcode_picture::Colour;
using gcode_picture::Picture;
using gcode_picture::ToolMove;

int countColour(const Picture& picture, Colour colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            count += picture.at(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// An engraved line along the bottom, a lifted move up the right side: 200 pixels with a margin of
// 16 put the program's square 0..100 onto pixels 16..184, Y pointing up.
TEST(MoveDrawing, DrawsEngravingSolidAndTravelDashedFittedIntoThePicture) {
    const std::vector<ToolMove> moves = {{{0, 0}, {100, 0}, true}, {{100, 0}, {100, 100}, false}};
    const Picture picture = gcode_picture::drawToolMoves(moves, 200);
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.pixels.size(), 200u * 200u);

    EXPECT_EQ(countColour(picture, gcode_picture::kEngraving, 20, 184, 180, 184), 161);
    EXPECT_EQ(countColour(picture, gcode_picture::kEngraving, 20, 20, 180, 170), 0);

    const int travel = countColour(picture, gcode_picture::kTravel, 184, 20, 184, 170);
    const int gaps = countColour(picture, gcode_picture::kBackground, 184, 20, 184, 170);
    EXPECT_GT(travel, 60);
    EXPECT_GT(gaps, 40);
    EXPECT_EQ(travel + gaps, 151);

    const Colour white = gcode_picture::kBackground;
    EXPECT_EQ(countColour(picture, white, 0, 0, 199, 12), 200 * 13);
    EXPECT_EQ(countColour(picture, white, 0, 188, 199, 199), 200 * 12);
    EXPECT_EQ(countColour(picture, white, 0, 0, 12, 199), 13 * 200);
    EXPECT_EQ(countColour(picture, white, 188, 0, 199, 199), 12 * 200);
}

TEST(MoveDrawing, KeepsProportionsAndShowsEngravingOnTheSpotAsADot) {
    // A wide, flat drawing: the width fills the picture, the height stays in proportion.
    const std::vector<ToolMove> moves = {{{0, 0}, {400, 10}, false}, {{400, 10}, {400, 10}, true}};
    const Picture picture = gcode_picture::drawToolMoves(moves, 100);
    EXPECT_EQ(picture.at(92, 49), gcode_picture::kEngraving);
    EXPECT_EQ(countColour(picture, gcode_picture::kEngraving, 0, 0, 88, 99), 0);
    EXPECT_EQ(countColour(picture, gcode_picture::kTravel, 0, 0, 99, 45), 0);
    EXPECT_EQ(countColour(picture, gcode_picture::kTravel, 0, 55, 99, 99), 0);

    const Picture empty = gcode_picture::drawToolMoves({}, 32);
    EXPECT_EQ(countColour(empty, gcode_picture::kBackground, 0, 0, 31, 31), 32 * 32);
}

// Two layers seen from the side: X across as from above, Z up, the layers on separate rows; the
// rapid rise between them in its own colour.
TEST(MoveDrawing, SideViewShowsTheDepthsOfTheLayers) {
    const std::vector<ToolMove> moves = {{{0, 0, -1}, {100, 0, -1}, true},
                                         {{100, 0, -1}, {100, 0, 5}, false, true},
                                         {{0, 100, -3}, {100, 100, -3}, true}};
    const Picture side = gcode_picture::drawSideView(moves, 200, 100);
    ASSERT_EQ(side.height, 100);
    const auto rowsWithEngraving = [&] {
        std::vector<int> rows;
        for (int y = 0; y < side.height; ++y) {
            if (countColour(side, gcode_picture::kEngraving, 16, y, 184, y) > 150) {
                rows.push_back(y);
            }
        }
        return rows;
    }();
    // Z from -3 to 5 fills rows 8..92: -1 lies at row 71, -3 at row 92.
    ASSERT_FALSE(rowsWithEngraving.empty());
    EXPECT_LE(rowsWithEngraving.back() - rowsWithEngraving.front(), 22);
    EXPECT_GE(rowsWithEngraving.back() - rowsWithEngraving.front(), 20);
    EXPECT_GT(countColour(side, gcode_picture::kRapid, 183, 8, 185, 70), 20);
    EXPECT_EQ(countColour(side, gcode_picture::kTravel, 0, 0, 199, 99), 0);

    const Picture both =
        gcode_picture::stackPictures(gcode_picture::drawToolMoves(moves, 200), side);
    EXPECT_EQ(both.width, 200);
    EXPECT_EQ(both.height, 300);
    EXPECT_EQ(both.at(5, 200), gcode_picture::kDivider);
    EXPECT_EQ(both.at(100, 271), side.at(100, 71));
}
