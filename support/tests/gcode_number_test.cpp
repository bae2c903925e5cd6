#include "support/gcode_number.hpp"
#include "support/number_format.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

TEST(GcodeNumber, SingleKeepsSevenSignificantDigitsInPlainDecimal) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.192093e-07f, "0.0000001192093"}, // --bore 3.0000003 with the 3 mm cutter
                 {-1e-05f, "-0.00001"},              // --layer-depth 0.00001
                 {1e-05f, "0.00001"},
                 {0.0001f, "0.0001"}, // the general format itself still plain
                 {12345678.0f, "12345680"},
                 {-1.5e10f, "-15000000000"},
                 {1.234567e8f, "123456700"},
                 {0.2f, "0.2"},
                 {-11.99999f, "-11.99999"},
                 {1.675f, "1.675"},
                 {1234567.0f, "1234567"},
                 {-0.0f, "0"},
                 {0.0f, "0"},
                 // whole hundredths, as contour points are rounded
                 {-224.33f, "-224.33"},
                 {0.05f, "0.05"},
                 {-0.5f, "-0.5"},
                 {99999.99f, "99999.99"},
                 {8191.99f, "8191.99"},
                 {-316.f, "-316"},
                 {100000.01f, "100000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(support::formatGcodeSingle(c.value), c.text) << c.text;
    }
}

TEST(GcodeNumber, ExtremesHaveNoExponentAndReadBackToTheSameValue) {
    const float values[] = {std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            3.0000003f / 7.0f,
                            1e-6f};
    for (const float value : values) {
        const std::string text = support::formatGcodeSingle(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_LE(text.size(), support::gcodeSingleMaxSize);
        // The same digits as the general format: reading it back gives the same float.
        EXPECT_EQ(std::strtod(support::formatSingle(value).c_str(), nullptr),
                  std::strtod(text.c_str(), nullptr))
            << text;
    }
}
