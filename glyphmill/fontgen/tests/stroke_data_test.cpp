#include "fontgen/stroke_data.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

TEST(StrokeData, ReadsTheMediansOfARecord) {
    const auto strokes = fontgen::readMedians(
        R"({"strokes": ["M 254 596 Q 244 603 202 608 Z"], "medians" :)"
        "\n [[[194, 598], [229,-10]],[ [1, 2], [3.5, 4], [5, 6] ]], \"radStrokes\": [0, 1]}");
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_EQ(strokes[0].size(), 2u);
    EXPECT_EQ(strokes[0][0].x, 194);
    EXPECT_EQ(strokes[0][0].y, 598);
    EXPECT_EQ(strokes[0][1].y, -10);
    ASSERT_EQ(strokes[1].size(), 3u);
    EXPECT_EQ(strokes[1][1].x, 3.5);
    EXPECT_EQ(strokes[1][2].y, 6);
    EXPECT_TRUE(fontgen::readMedians(R"({"medians": []})").empty());
}

TEST(StrokeData, RefusesMissingOrMalformedMedians) {
    const char* const broken[] = {
        R"({"strokes": []})",           R"({"medians" [[[1, 2]]]})", R"({"medians": [[[1, 2]])",
        R"({"medians": [[[1, "2"]]]})", R"({"medians": [[[1]]]})",   R"({"medians": [[]]})",
    };
    for (const char* text : broken) {
        EXPECT_THROW(fontgen::readMedians(text), support::Error) << text;
    }
}
