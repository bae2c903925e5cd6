#include "velmobtn/icon_layout.hpp"

#include <gtest/gtest.h>

#include "support/error.hpp"

namespace velmobtn {
namespace {

TEST(PlaceIconBox, AddsTheMaskColumnAndRowAndCentresVertically) {
    const IconBoxPlacement box = placeIconBox(32, 32, 50.0F);
    EXPECT_EQ(box.width, 33);
    EXPECT_EQ(box.height, 33);
    EXPECT_EQ(box.left, 9.0F);
    EXPECT_EQ(box.top, 8.5F); // a half pixel is left to the window system
    EXPECT_EQ(placeIconBox(16, 16, 10.0F).top, -3.5F);
}

TEST(PlaceIconBox, FailsOnAPictureTooLargeToWiden) {
    EXPECT_THROW(placeIconBox(INT32_MAX, 1, 10.0F), support::Error);
}

TEST(HideIconBox, MovesTheBoxAboveAndLeftOfTheControl) {
    const IconBoxPlacement box = hideIconBox(33, 17);
    EXPECT_EQ(box.left, -33.0F);
    EXPECT_EQ(box.top, -17.0F);
    EXPECT_EQ(box.width, 33);
    EXPECT_EQ(box.height, 17);
}

} // namespace
} // namespace velmobtn
