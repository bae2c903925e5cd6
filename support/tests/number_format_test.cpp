#include "support/number_format.hpp"

#include <gtest/gtest.h>

TEST(NumberFormat, SingleShowsSevenSignificantDigitsWithoutTrailingZeros) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.2f, "0.2"},
                 {-11.99999f, "-11.99999"},
                 {1.675f, "1.675"},
                 {11.12f, "11.12"},
                 {-2.37f, "-2.37"},
                 {3.12f, "3.12"},
                 {17.4203f, "17.4203"},
                 {100.0f, "100"},
                 {-0.0f, "0"},
                 {0.0f, "0"},
                 {0.05f, "0.05"},
                 {1234567.0f, "1234567"},
                 {11.364969f, "11.36497"},
                 {3.1415f, "3.1415"}};
    for (const auto& c : cases) {
        EXPECT_EQ(support::formatSingle(c.value), c.text) << c.text;
    }
}

TEST(NumberFormat, DoubleShowsFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{23.874, "23.874"},
                 {0.1 + 0.2, "0.3"},
                 {-0.0, "0"},
                 {95.496, "95.496"},
                 {1.0 / 3.0, "0.333333333333333"},
                 {24.67, "24.67"}};
    for (const auto& c : cases) {
        EXPECT_EQ(support::formatDouble(c.value), c.text) << c.text;
    }
}
