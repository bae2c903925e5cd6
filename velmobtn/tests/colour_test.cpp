#include "velmobtn/colour.hpp"

#include <gtest/gtest.h>

namespace velmobtn {
namespace {

std::uint32_t fakeSystemColour(std::uint32_t index) {
    return 0x010101 * index;
}

TEST(TranslateColor, ResolvesSystemColoursThroughTheLookupAndPassesTheRest) {
    EXPECT_EQ(translateColor(0x8000000F, fakeSystemColour), 0x0F0F0FU);
    EXPECT_EQ(translateColor(0x800000FF, fakeSystemColour), 0xFFFFFFU);
    EXPECT_EQ(translateColor(0x00C0C0C0, fakeSystemColour), 0x00C0C0C0U);
    EXPECT_EQ(translateColor(0x0100FF00, fakeSystemColour), 0x0100FF00U); // palette-relative
}

struct ShiftCase {
    std::uint32_t colour;
    std::int32_t amount;
    std::uint32_t expected;
};

TEST(ShiftColor, MovesRedAndGreenFullyAndBlueInProportion) {
    const ShiftCase cases[] = {
        {rgb(100, 150, 200), -60, rgb(40, 90, 138)},
        {rgb(212, 208, 200), -120, rgb(92, 88, 75)},
        {rgb(212, 208, 200), 120, rgb(255, 255, 255)},
        {rgb(212, 208, 200), -80, rgb(132, 128, 117)},
        {rgb(212, 208, 200), 50, rgb(255, 255, 252)},
        {rgb(192, 192, 192), -100, rgb(92, 92, 92)},
        {rgb(192, 192, 192), 37, rgb(229, 229, 229)},
        {rgb(0, 0, 0), 50, rgb(50, 50, 0)},
        {rgb(255, 255, 255), -120, rgb(135, 135, 96)},
        {rgb(7, 99, 201), 0, rgb(7, 99, 201)},
    };
    for (const ShiftCase& c : cases) {
        EXPECT_EQ(shiftColor(c.colour, c.amount), c.expected)
            << std::hex << c.colour << " by " << std::dec << c.amount;
    }
}

TEST(ShiftColor, NeverLeavesTheChannelRangeEvenForExtremeAmounts) {
    const std::uint32_t colours[] = {0, rgb(255, 255, 255), rgb(1, 128, 254), 0x8000000F};
    const std::int32_t amounts[] = {INT32_MIN, -100000, -256, 256, 100000, INT32_MAX};
    for (std::uint32_t colour : colours) {
        for (std::int32_t amount : amounts) {
            EXPECT_EQ(shiftColor(colour, amount) & 0xFF000000U, 0U) << colour << " " << amount;
        }
    }
    EXPECT_EQ(shiftColor(rgb(1, 128, 254), INT32_MAX), rgb(255, 255, 255));
    EXPECT_EQ(shiftColor(rgb(1, 128, 254), INT32_MIN), 0U);
}

TEST(ColourChannels, SplitPlainColoursAndReadTopBitValuesAsSigned) {
    EXPECT_EQ(redOf(0x00332211), 0x11U);
    EXPECT_EQ(greenOf(0x00332211), 0x22U);
    EXPECT_EQ(blueOf(0x00332211), 0x33U);
    // An invalid pixel reading (all bits set) is -1: only its low byte survives the split.
    EXPECT_EQ(redOf(0xFFFFFFFF), 255U);
    EXPECT_EQ(greenOf(0xFFFFFFFF), 0U);
    EXPECT_EQ(blueOf(0xFFFFFFFF), 0U);
}

TEST(GrayOf, WeighsTheChannelsByLuma) {
    EXPECT_EQ(grayOf(rgb(255, 0, 0)), rgb(76, 76, 76));
    EXPECT_EQ(grayOf(rgb(0, 255, 0)), rgb(149, 149, 149));
    EXPECT_EQ(grayOf(rgb(0, 0, 255)), rgb(29, 29, 29));
    EXPECT_EQ(grayOf(rgb(255, 255, 255)), rgb(255, 255, 255));
    EXPECT_EQ(grayOf(rgb(0, 0, 0)), 0U);
}

} // namespace
} // namespace velmobtn
