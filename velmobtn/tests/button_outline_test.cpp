#include "velmobtn/button_outline.hpp"

#include <gtest/gtest.h>

#include "support/error.hpp"

namespace velmobtn {
namespace {

TEST(ButtonOutline, CutsATwoStepStaircaseAtEveryCorner) {
    const ButtonOutline expected{{{2, 0}, {8, 0}, {8, 1}, {9, 1}, {9, 2}, {10, 2}, {10, 4},
                                  {9, 4}, {9, 5}, {8, 5}, {8, 6}, {2, 6}, {2, 5},  {1, 5},
                                  {1, 4}, {0, 4}, {0, 2}, {1, 2}, {1, 1}, {2, 1}}};
    EXPECT_EQ(buttonOutline(10.0, 6.0), expected);
}

TEST(ButtonOutline, RoundsTheSizeHalfToEven) {
    EXPECT_EQ(buttonOutline(10.5, 6.0), buttonOutline(10.0, 6.0));
    EXPECT_EQ(buttonOutline(9.5, 5.5), buttonOutline(10.0, 6.0));
    EXPECT_EQ(buttonOutline(11.5, 6.0)[5], (OutlinePoint{12, 2}));
}

TEST(ButtonOutline, FailsOnASizeBeyond32Bits) {
    EXPECT_THROW(buttonOutline(3.0e9, 10.0), support::Error);
}

} // namespace
} // namespace velmobtn
