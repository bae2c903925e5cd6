#include "velmobtn/button_layout.hpp"

#include <gtest/gtest.h>

namespace velmobtn {
namespace {

// A font of 12 x 16 pixels a character, the access-key marker not counted.
TextExtent measureCells(std::u16string_view text) {
    std::int32_t cells = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        ++cells;
    }
    return {12 * cells, 16};
}

TEST(BreakCaption, BreaksAtBlanksAndBetweenChineseCharacters) {
    const struct {
        const char16_t* caption;
        std::int32_t width;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"复制粘贴剪切撤销", 48, {u"复制粘贴", u"剪切撤销"}},
        {u"复制粘贴剪切撤销", 60, {u"复制粘贴剪", u"切撤销"}},
        {u"Copy all text", 60, {u"Copy", u"all", u"text"}},
        {u"Copy all text", 96, {u"Copy all", u"text"}},
        {u"确定(&Y)", 12 * 5, {u"确定(&Y)"}},
        // The access-key marker stays with its character.
        {u"保&存文件", 24, {u"保&存", u"文件"}},
        // A word wider than the line keeps a line of its own.
        {u"Unbreakable ok", 36, {u"Unbreakable", u"ok"}},
        {u"", 40, {u""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(breakCaption(c.caption, c.width, measureCells), c.lines) << "width " << c.width;
    }
}

// Without word wrap and with the icon on the left the layout is the classic one, whatever the
// caption measures.
TEST(LayoutButton, TheClassicFaceNeedsNoMeasure) {
    ButtonLayoutInputs inputs;
    inputs.width = 120;
    inputs.height = 32;
    inputs.caption = u"确定(&Y)";
    inputs.hasIcon = true;
    inputs.iconBoxWidth = 17;
    inputs.iconBoxHeight = 17;
    const ButtonLayout layout = layoutButton(inputs, nullptr);
    ASSERT_EQ(layout.lines.size(), 1U);
    EXPECT_EQ(layout.lines[0].rect, (PixelRect{26, 0, 120, 32}));
    EXPECT_FLOAT_EQ(layout.iconLeft, 9.0F);
    EXPECT_FLOAT_EQ(layout.iconTop, 7.5F);
}

TEST(LayoutButton, PlacesTheIconAndCaptionAsACentredPair) {
    ButtonLayoutInputs inputs;
    inputs.width = 100;
    inputs.height = 70;
    inputs.caption = u"图标";
    inputs.hasIcon = true;
    inputs.iconBoxWidth = 17;
    inputs.iconBoxHeight = 17;
    inputs.iconPlace = IconPlace::Right;
    ButtonLayout layout = layoutButton(inputs, measureCells);
    // The pair: 24 pixels of caption, 4 of gap, 17 of icon, centred in 100.
    EXPECT_EQ(layout.lines[0].rect, (PixelRect{27, 27, 51, 43}));
    EXPECT_FLOAT_EQ(layout.iconLeft, 55.0F);
    inputs.iconPlace = IconPlace::Above;
    layout = layoutButton(inputs, measureCells);
    // 17 of icon, 4 of gap, 16 of caption, centred in 70.
    EXPECT_FLOAT_EQ(layout.iconTop, 16.0F);
    EXPECT_FLOAT_EQ(layout.iconLeft, 41.5F);
    EXPECT_EQ(layout.lines[0].rect, (PixelRect{0, 37, 100, 53}));
    inputs.iconPlace = IconPlace::Below;
    layout = layoutButton(inputs, measureCells);
    EXPECT_EQ(layout.lines[0].rect, (PixelRect{0, 16, 100, 32}));
    EXPECT_FLOAT_EQ(layout.iconTop, 36.0F);
}

TEST(LayoutButton, StacksWrappedLinesCentredVertically) {
    ButtonLayoutInputs inputs;
    inputs.width = 66; // 48 pixels for the caption after the margins
    inputs.height = 60;
    inputs.caption = u"复制粘贴剪切撤销";
    inputs.wordWrap = true;
    const ButtonLayout layout = layoutButton(inputs, measureCells);
    ASSERT_EQ(layout.lines.size(), 2U);
    EXPECT_EQ(layout.lines[0], (CaptionLine{u"复制粘贴", {0, 14, 66, 30}}));
    EXPECT_EQ(layout.lines[1], (CaptionLine{u"剪切撤销", {0, 30, 66, 46}}));
}

TEST(FittingSize, FitsCaptionIconAndMargins) {
    ButtonLayoutInputs inputs;
    inputs.width = 40;
    inputs.height = 20;
    inputs.caption = u"自动大小";
    EXPECT_EQ(fittingSize(inputs, measureCells).width, 48 + 18);
    EXPECT_EQ(fittingSize(inputs, measureCells).height, 16 + 12);
    inputs.hasIcon = true;
    inputs.iconBoxWidth = 17;
    inputs.iconBoxHeight = 33;
    EXPECT_EQ(fittingSize(inputs, measureCells).width, 9 + 17 + 48 + 18);
    EXPECT_EQ(fittingSize(inputs, measureCells).height, 33 + 12);
    inputs.iconPlace = IconPlace::Below;
    EXPECT_EQ(fittingSize(inputs, measureCells).width, 48 + 18);
    EXPECT_EQ(fittingSize(inputs, measureCells).height, 33 + 4 + 16 + 12);
    // With word wrap the width stays and the height takes the lines.
    inputs.hasIcon = false;
    inputs.wordWrap = true;
    inputs.width = 42; // 24 pixels a line
    EXPECT_EQ(fittingSize(inputs, measureCells).width, 42);
    EXPECT_EQ(fittingSize(inputs, measureCells).height, 2 * 16 + 12);
}

} // namespace
} // namespace velmobtn
