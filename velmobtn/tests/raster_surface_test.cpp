#include "velmobtn/raster_surface.hpp"

#include <gtest/gtest.h>

#include "support/error.hpp"

namespace velmobtn {
namespace {

constexpr std::uint32_t kGround = 0x111111;
constexpr std::uint32_t kInk = 0x222222;

std::uint32_t fakeSystemColour(std::uint32_t index) {
    return 0x010101 * index;
}

// The pixels of one row or column as '#' (ink) and '.' (anything else).
std::string rowOf(const RasterSurface& surface, std::int32_t y) {
    std::string row;
    for (std::int32_t x = 0; x < surface.width(); ++x) {
        row += surface.pixel(x, y) == kInk ? '#' : '.';
    }
    return row;
}

std::string columnOf(const RasterSurface& surface, std::int32_t x) {
    std::string column;
    for (std::int32_t y = 0; y < surface.height(); ++y) {
        column += surface.pixel(x, y) == kInk ? '#' : '.';
    }
    return column;
}

TEST(RasterSurface, LinesLeaveOutTheirEndPointInEitherDirectionAndClip) {
    RasterSurface surface(8, 8, fakeSystemColour, kGround);
    surface.drawLine(1, 0, 5, 0, kInk);
    surface.drawLine(5, 1, 1, 1, kInk);
    surface.drawLine(-3, 2, 20, 2, kInk);
    surface.drawLine(4, 4, 4, 4, kInk);
    surface.drawLine(7, 6, 7, 3, kInk);
    EXPECT_EQ(rowOf(surface, 0), ".####...");
    EXPECT_EQ(rowOf(surface, 1), "..####..");
    EXPECT_EQ(rowOf(surface, 2), "########");
    EXPECT_EQ(rowOf(surface, 4), ".......#");
    EXPECT_EQ(columnOf(surface, 7), "..#.###."); // (7, 3) is the end point
    EXPECT_THROW(surface.drawLine(0, 0, 3, 3, kInk), support::Error);
}

TEST(RasterSurface, OnlyANewBackgroundColourErasesTheImage) {
    RasterSurface surface(4, 2, fakeSystemColour, kGround);
    surface.setPixel(1, 1, kInk);
    surface.drawCaption(u"OK", {0, 0, 4, 2});
    surface.setBackColour(kGround);
    EXPECT_EQ(surface.pixel(1, 1), kInk);
    EXPECT_EQ(surface.captions().size(), 1U);

    surface.setBackColour(kInk);
    EXPECT_EQ(surface.image().pixels, std::vector<std::uint32_t>(8, kInk));
    EXPECT_TRUE(surface.captions().empty());

    surface.setPixel(0, 0, kGround);
    surface.drawCaption(u"OK", {0, 0, 4, 2});
    surface.clear();
    EXPECT_EQ(surface.image().pixels, std::vector<std::uint32_t>(8, kInk));
    EXPECT_TRUE(surface.captions().empty());
}

TEST(RasterSurface, CaptionsTakeTheDeviceTextColour) {
    RasterSurface surface(4, 2, fakeSystemColour);
    surface.setForeColour(0x80000012);
    surface.drawCaption(u"a", {0, 0, 4, 2});
    surface.setDeviceTextColour(kInk);
    surface.drawCaption(u"b", {1, 1, 4, 2});
    EXPECT_EQ(surface.foreColour(), 0x80000012U);
    EXPECT_EQ(surface.captions(), (std::vector<CaptionCall>{{u"a", {0, 0, 4, 2}, 0x121212},
                                                            {u"b", {1, 1, 4, 2}, kInk}}));
}

} // namespace
} // namespace velmobtn
