#include "velmobtn/himetric.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/error.hpp"

namespace velmobtn {
namespace {

struct Conversion {
    std::int32_t himetric;
    std::int32_t pixelsPerInch;
    std::int32_t pixels;
};

TEST(Himetric, ConvertsToPixelsRoundingHalvesToEven) {
    const Conversion cases[] = {
        {2540, 96, 96},     {847, 96, 32}, {0, 96, 0},
        {-2540, 120, -120}, {127, 10, 0}, // exactly 0.5 pixel
        {381, 10, 2},                     // exactly 1.5 pixels
        {-381, 10, -2},                   // and below zero
    };
    for (const Conversion& conversion : cases) {
        EXPECT_EQ(himetricToPixels(conversion.himetric, conversion.pixelsPerInch),
                  conversion.pixels)
            << conversion.himetric << " at " << conversion.pixelsPerInch;
    }
}

TEST(Himetric, ConvertsFromPixelsRoundingHalvesToEven) {
    const Conversion cases[] = {
        {2540, 96, 96},  {318, 96, 12}, // 317.5
        {952, 96, 36},                  // 952.5
        {-952, 96, -36}, {26, 96, 1},   // 26.458...
    };
    for (const Conversion& conversion : cases) {
        EXPECT_EQ(pixelsToHimetric(conversion.pixels, conversion.pixelsPerInch),
                  conversion.himetric)
            << conversion.pixels << " at " << conversion.pixelsPerInch;
    }
}

TEST(Himetric, FailsOnResultsBeyond32Bits) {
    EXPECT_THROW(pixelsToHimetric(INT32_MAX, 96), support::Error);
    EXPECT_THROW(himetricToPixels(INT32_MAX, 5000), support::Error);
    EXPECT_THROW(pixelsToHimetric(10, 0), support::Error);
}

} // namespace
} // namespace velmobtn
