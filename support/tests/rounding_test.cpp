#include "support/error.hpp"
#include "support/rounding.hpp"

#include <gtest/gtest.h>

#include <limits>

using support::Error;
using support::ErrorKind;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {-0.5, -0}, {-1.5, -2},
                 {14.5, 14}, {15.5, 16}, {2.4999, 2}, {-2.6, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(support::roundHalfEven(c.in), c.out) << c.in;
    }
}

TEST(Rounding, DecimalsRoundHalvesToEven) {
    const struct {
        double in;
        int decimals;
        double out;
    } cases[] = {{23.8735, 3, 23.874}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {11.36497, 4, 11.365},
                 {-2.365, 2, -2.37},   {1.005, 2, 1.0},  {2.0, 2, 2.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(support::roundToDecimals(c.in, c.decimals), c.out) << c.in;
    }
}

TEST(Rounding, IntegerConversionsFailWithOverflowInsteadOfWrapping) {
    EXPECT_EQ(support::toInt16(32767.4), 32767);
    EXPECT_EQ(support::toInt16(-32768.5), -32768);
    EXPECT_EQ(support::toInt32(2147483647.0), 2147483647);
    const double outOfRange16[] = {32767.5, -32768.6, 1e10,
                                   std::numeric_limits<double>::quiet_NaN()};
    for (double v : outOfRange16) {
        try {
            support::toInt16(v);
            ADD_FAILURE() << v << " did not fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Overflow);
        }
    }
    EXPECT_THROW(support::toInt32(2147483647.5), Error);
    EXPECT_THROW(support::toInt32(-2147483649.0), Error);
}

TEST(Rounding, CheckedAdditionsAndNarrowing) {
    EXPECT_EQ(support::checkedAdd16(32766, 1), 32767);
    EXPECT_THROW(support::checkedAdd16(32767, 1), Error);
    EXPECT_THROW(support::checkedAdd16(-32768, -1), Error);
    EXPECT_EQ(support::checkedAdd32(2147483646, 1), 2147483647);
    EXPECT_THROW(support::checkedAdd32(2147483647, 1), Error);
    EXPECT_EQ(support::narrowToInt16(-32768), -32768);
    EXPECT_THROW(support::narrowToInt16(32768), Error);
    EXPECT_THROW(support::narrowToInt32(std::int64_t{1} << 31), Error);
}
