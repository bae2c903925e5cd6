#include "support/error.hpp"
#include "support/single_precision.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using support::Error;
using support::ErrorKind;

TEST(SinglePrecision, StoresTheNearestSingle) {
    EXPECT_EQ(support::toSingle(3.1415), 3.1415f);
    EXPECT_EQ(support::toSingle(1e-50), 0.0f);
    EXPECT_EQ(support::toSingle(-FLT_MAX), -FLT_MAX);
    EXPECT_TRUE(std::signbit(support::toSingle(-0.0)));
}

TEST(SinglePrecision, ValuesSingleCannotHoldFailWithOverflow) {
    const double cases[] = {1e39, -1e39, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : cases) {
        try {
            support::toSingle(v);
            ADD_FAILURE() << v << " did not fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Overflow) << v;
        }
    }
}
