#include "tool_moves.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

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

// The dialects' programs: a frame, a program number with its name as a comment, notes after ";".
TEST(ToolMoves, PassesOverCommentsAndTheProgramFrame) {
    const auto moves =
        movesOf("%\r\nO1000 (AY X9.NC)\r\nN1 G21 G90 G17\r\n"
                "N2 G0 X1. Y2. Z5. (to the start; Y7)\r\nN3 G1 Z-1. F3. ; plunge X8\r\n"
                "N4 G1 X4. (open\r\nN5 M30\r\n%\r\n");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].to.x, 1);
    EXPECT_EQ(moves[0].to.y, 2);
    EXPECT_EQ(moves[0].to.z, -1);
    EXPECT_EQ(moves[1].to.x, 4);
    EXPECT_EQ(moves[1].to.y, 2);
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

namespace {

// Every piece of the arcs ends on the circle about (cx, cy) of the radius; returns the lowest and
// highest Y the arcs reach from their start.
std::pair<double, double> checkOnCircle(const std::vector<gcode_picture::ToolMove>& moves,
                                        double cx, double cy, double radius) {
    double low = moves.front().from.y;
    double high = low;
    for (const auto& move : moves) {
        EXPECT_NEAR(std::hypot(move.to.x - cx, move.to.y - cy), radius, 1e-9);
        low = std::min(low, move.to.y);
        high = std::max(high, move.to.y);
    }
    return {low, high};
}

} // namespace

TEST(ToolMoves, ArcsByRadiusTurnTheShortWayForPositiveAndTheLongWayForNegativeR) {
    const struct {
        const char* arc;
        double cx, cy, low, high;
    } cases[] = {{"G3 X-1 Y0 R1", 0, 0, 0, 1},      // half turn counter-clockwise: over the top
                 {"G2 X-1 Y0 R1", 0, 0, -1, 0},     // clockwise: underneath
                 {"G3 X0 Y1 R1", 0, 0, 0, 1},       // quarter turn
                 {"G3 X0 Y1 R-1", 1, 1, 0, 2},      // three quarters about the other centre
                 {"G2 X0 Y1 R-1", 0, 0, -1, 1},     // three quarters clockwise
                 {"G3 X1 Y0 I-1 J0", 0, 0, -1, 1}}; // a full circle by its centre
    for (const auto& c : cases) {
        const auto moves = movesOf(std::string("G0 X0 Y0 Z1\nX1\n") + c.arc + "\n");
        ASSERT_GT(moves.size(), 5u) << c.arc;
        EXPECT_TRUE(moves[0].rapid);
        const std::vector<gcode_picture::ToolMove> arc(moves.begin() + 1, moves.end());
        const auto [low, high] = checkOnCircle(arc, c.cx, c.cy, std::hypot(1 - c.cx, c.cy));
        EXPECT_NEAR(low, c.low, 1e-9) << c.arc;
        EXPECT_NEAR(high, c.high, 1e-9) << c.arc;
        EXPECT_FALSE(arc.front().rapid);
    }
}

TEST(ToolMoves, ReadsTheBoreOfAPulleyJobWithModalArcsAndWordsWithoutBlanks) {
    const auto moves = movesOf("N100 G0 G90 Z20 S4774 M3\r\n"
                               "N101 G0 X1.675 Y0 Z20\r\n"
                               "N102 G0 Z1\r\n"
                               "N103 G1 Z-12 F3\r\n"
                               "N104 G3 X-1.675R1.675 F200\r\n"
                               "N105 X1.675R1.675\r\n"
                               "N106 G0 Z20\r\n");
    ASSERT_GT(moves.size(), 4u);
    EXPECT_TRUE(moves[0].rapid);
    EXPECT_FALSE(moves[0].engraving);
    EXPECT_EQ(moves[0].to.z, 1);
    EXPECT_TRUE(moves[1].engraving); // the plunge
    EXPECT_EQ(moves[1].to.z, -12);
    const std::vector<gcode_picture::ToolMove> circle(moves.begin() + 2, moves.end() - 1);
    const auto [low, high] = checkOnCircle(circle, 0, 0, 1.675);
    EXPECT_NEAR(low, -1.675, 1e-9);
    EXPECT_NEAR(high, 1.675, 1e-9);
    for (const auto& move : circle) {
        EXPECT_TRUE(move.engraving);
        EXPECT_EQ(move.to.z, -12);
    }
    EXPECT_EQ(circle.back().to.x, 1.675);
    EXPECT_TRUE(moves.back().rapid);
    EXPECT_EQ(moves.back().to.z, 20);
}

TEST(ToolMoves, RefusesAnArcWhoseRadiusCannotReachItsEnd) {
    try {
        movesOf("G0 X1 Y0\nG3 X-1 R0.5\n");
        ADD_FAILURE();
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::TypeMismatch);
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos);
    }
}

// Found by fuzzing: R 2.6753e266 squared is infinite, and the centre was not a number.
TEST(ToolMoves, RefusesAnArcWhoseCentreLiesBeyondEveryNumber) {
    for (const char* program :
         {"G0 X2.675 Y0\nG3 X-2.675 R2.6753e266\n", "G0 X1 Y0\nG2 X1 Y0 I1.5e308 J1.5e308\n"}) {
        try {
            movesOf(program);
            ADD_FAILURE() << program;
        } catch (const support::Error& error) {
            EXPECT_EQ(error.kind(), support::ErrorKind::TypeMismatch);
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos);
        }
    }
}

// Points this far out made the picture's centre and scale infinite, and a not-a-number became a
// pixel position.
TEST(ToolMoves, RefusesMovesBeyondTheDrawableRangeWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"G1 X1 Y0\nG1 X1.5e308\nG1 X1.6e308\n", "line 2:"},
        {"G1 X0 Y0\nG1 Y1e299\nG1 X-1e301\n", "line 3:"},
        {"G1 X-2e300\nG1 Y0\n", "line 1:"},
        {"G0 X1 Y0\nG1 Z-1e301\nG1 X2\n", "line 2:"},
        {"G0 X0 Y0\nG0 X1 Y0\nG2 X0 Y0 I1.7e308 J0\n", "line 3:"},
    };
    for (const auto& [program, line] : cases) {
        try {
            movesOf(program);
            ADD_FAILURE() << program;
        } catch (const support::Error& error) {
            EXPECT_EQ(error.kind(), support::ErrorKind::TypeMismatch);
            EXPECT_EQ(std::string(error.what()).rfind(line, 0), 0u) << error.what();
        }
    }
}

TEST(ToolMoves, ReadsWordsOfEitherCaseAndPassesOverComments) {
    const auto moves = movesOf("(start at X9 Y9, G2 nowhere)\n"
                               "g0 x1 y2 ; lift to Z5 G3\n"
                               "G1 (cut) z-0.5\n"
                               "g1x3y4\n");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].to.z, -0.5);
    EXPECT_EQ(moves[1].from.x, 1);
    EXPECT_EQ(moves[1].to.x, 3);
    EXPECT_EQ(moves[1].to.y, 4);
    EXPECT_TRUE(moves[1].engraving);
    EXPECT_FALSE(moves[1].rapid);
}

