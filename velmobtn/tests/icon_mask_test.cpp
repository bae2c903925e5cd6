#include "velmobtn/icon_mask.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace velmobtn {
namespace {

constexpr std::uint32_t kMask = rgb(0, 0, 255);
constexpr std::uint32_t kRed = rgb(255, 0, 0);

// '#' is an icon pixel, '.' the mask colour.
PixelGrid gridOf(std::initializer_list<std::string_view> rows) {
    PixelGrid grid(static_cast<std::int32_t>(rows.begin()->size()),
                   static_cast<std::int32_t>(rows.size()), kMask);
    std::int32_t y = 0;
    for (std::string_view row : rows) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            if (row[static_cast<std::size_t>(x)] == '#') {
                grid.at(x, y) = kRed;
            }
        }
        ++y;
    }
    return grid;
}

TEST(RegionFromMask, GivesOneRectanglePerRunSoHolesStayOpen) {
    const PixelGrid box = gridOf({
        "####.",
        "#..#.",
        ".##..",
        ".....",
        "#.#.#",
    });
    const std::vector<PixelRect> expected{
        {0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {1, 2, 3, 3},
        {0, 4, 1, 5}, {2, 4, 3, 5}, {4, 4, 5, 5},
    };
    EXPECT_EQ(regionFromMask(box, kMask), expected);
}

TEST(RegionFromMask, AnAllMaskBoxGivesNoRegion) {
    EXPECT_TRUE(regionFromMask(gridOf({"...", "..."}), kMask).empty());
}

TEST(RegionFromMask, ASystemColourMaskNeverMatchesAPixel) {
    PixelGrid box(3, 2, rgb(212, 208, 200));
    EXPECT_EQ(regionFromMask(box, 0x8000000F),
              (std::vector<PixelRect>{{0, 0, 3, 1}, {0, 1, 3, 2}}));
}

TEST(GrayIcon, GreysEveryPixelMaskIncluded) {
    PixelGrid box = gridOf({"#.", ".#"});
    box.at(1, 0) = rgb(0, 255, 0);
    grayIcon(box);
    EXPECT_EQ(box.pixels, (std::vector<std::uint32_t>{rgb(76, 76, 76), rgb(149, 149, 149),
                                                      rgb(29, 29, 29), rgb(76, 76, 76)}));
}

} // namespace
} // namespace velmobtn
