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
