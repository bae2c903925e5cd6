#include "tool_moves.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<gcode_picture::ToolMove> movesOf(const std::string& program) {
    std::istringstream in(program);
    return gcode_picture::readToolMoves(in);
}

} // namespace

TEST(ToolMoves, FollowsTheEngravingProgramFromItsStartLine) {
    const auto moves = movesOf("N0 G90 G01 X-7 Y-22 Z0.5\r\n"
                               "N1 G01 X-1 Y-14 Z-0.5\r\n"
                               "N2 G01 X-1 Y-14 Z0.5\r\n"
                               "N3 G01 X2 Y-20 Z0.5\r\n"
                               "N4 M30\r\n");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from.x, -7);
    EXPECT_EQ(moves[0].from.y, -22);
    EXPECT_EQ(moves[0].to.x, -1);
    EXPECT_EQ(moves[0].to.y, -14);
    EXPECT_TRUE(moves[0].engraving);
    EXPECT_FALSE(moves[1].engraving);
    EXPECT_EQ(moves[1].to.y, -14);
    EXPECT_FALSE(moves[2].engraving);
    EXPECT_EQ(moves[2].to.x, 2);
}

TEST(ToolMoves, KeepsAxesModalAndStartsOnceXAndYAreKnown) {
    const auto moves = movesOf("G90\nZ5\nX1\nY2\nZ-1\nX3.5\nF100 S2 X4 Y1\n");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from.x, 1);
    EXPECT_EQ(moves[0].from.y, 2);
    EXPECT_TRUE(moves[0].engraving);
    EXPECT_EQ(moves[1].to.x, 3.5);
    EXPECT_EQ(moves[1].to.y, 2);
    EXPECT_TRUE(moves[2].engraving);
    EXPECT_EQ(moves[2].to.y, 1);
    EXPECT_TRUE(movesOf("").empty());
}

TEST(ToolMoves, RefusesWordsWithoutANumber) {
    for (const char* program : {"N0 X1 Y2\nN1 Xa Y3\n", "N0 X Y2\n", "N0 X1 Y2 Z--1\n"}) {
        try {
            movesOf(program);
            ADD_FAILURE() << program;
        } catch (const support::Error& error) {
            EXPECT_EQ(error.kind(), support::ErrorKind::TypeMismatch);
            EXPECT_NE(std::string(error.what()).find("line "), std::string::npos);
        }
    }
}
