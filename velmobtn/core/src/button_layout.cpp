#include "velmobtn/button_layout.hpp"

#include <algorithm>

#include "support/rounding.hpp"

namespace velmobtn {

namespace {

// The icon's distance from the left edge in the classic face.
constexpr std::int32_t kIconInset = 9;
// Between the icon and the caption of a centred pair.
constexpr std::int32_t kIconGap = 4;
// Free space around the caption and icon: clear of the bevel and of the focus frame.
constexpr std::int32_t kSideMargin = 9;
constexpr std::int32_t kTopMargin = 6;

bool isChinese(char16_t unit) {
    // CJK unified ideographs and extension A, CJK symbols and punctuation, full-width forms.
    return (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3400 && unit <= 0x4DBF) ||
           (unit >= 0x3000 && unit <= 0x303F) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

// The caption's words: runs between blanks, and each Chinese character a word of its own; a word
// remembers whether a blank preceded it.
struct Word {
    std::u16string_view text;
    bool afterBlank = false;
};

std::vector<Word> splitWords(std::u16string_view caption) {
    std::vector<Word> words;
    std::size_t i = 0;
    bool blank = false;
    while (i < caption.size()) {
        if (isBlank(caption[i])) {
            blank = true;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // An access-key marker stays with the character it marks.
        if (caption[i] == u'&' && end < caption.size()) {
            ++end;
        }
        if (!isChinese(caption[end - 1])) {
            while (end < caption.size() && !isBlank(caption[end]) && !isChinese(caption[end])) {
                ++end;
            }
        }
        words.push_back({caption.substr(i, end - i), blank});
        blank = false;
        i = end;
    }
    return words;
}

struct TextBlock {
    std::vector<std::u16string> lines;
    std::int32_t width = 0;
    std::int32_t lineHeight = 0;
    std::int32_t height() const { return lineHeight * static_cast<std::int32_t>(lines.size()); }
};

TextBlock measureBlock(const ButtonLayoutInputs& inputs, std::int32_t wrapWidth,
                       const MeasureText& measure) {
    TextBlock block;
    if (inputs.wordWrap) {
        block.lines = breakCaption(inputs.caption, wrapWidth, measure);
    } else {
        block.lines = {std::u16string(inputs.caption)};
    }
    for (const std::u16string& line : block.lines) {
        const TextExtent extent = measure(line);
        block.width = std::max(block.width, extent.width);
        block.lineHeight = std::max(block.lineHeight, extent.height);
    }
    if (block.lineHeight == 0) {
        block.lineHeight = measure(u" ").height;
    }
    return block;
}

// The lines stacked and centred vertically in the area, each centred on its own line.
std::vector<CaptionLine> stackLines(const TextBlock& block, PixelRect area) {
    std::vector<CaptionLine> lines;
    std::int32_t top = area.top + (area.bottom - area.top - block.height()) / 2;
    for (const std::u16string& text : block.lines) {
        lines.push_back({text, {area.left, top, area.right, top + block.lineHeight}});
        top += block.lineHeight;
    }
    return lines;
}

bool classic(const ButtonLayoutInputs& inputs) {
    return !inputs.wordWrap && (!inputs.hasIcon || inputs.iconPlace == IconPlace::Left);
}

std::int32_t classicCaptionLeft(const ButtonLayoutInputs& inputs) {
    return inputs.hasIcon ? support::checkedAdd32(inputs.iconBoxWidth, kIconInset) : 0;
}

// The width the caption breaks to.
std::int32_t wrapWidth(const ButtonLayoutInputs& inputs) {
    const bool beside = inputs.hasIcon && (inputs.iconPlace == IconPlace::Left ||
                                           inputs.iconPlace == IconPlace::Right);
    const std::int32_t icon = beside ? inputs.iconBoxWidth + kIconInset : 0;
    return std::max<std::int32_t>(1, inputs.width - icon - 2 * kSideMargin);
}

} // namespace

std::vector<std::u16string> breakCaption(std::u16string_view caption, std::int32_t width,
                                         const MeasureText& measure) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (const Word& word : splitWords(caption)) {
        if (line.empty()) {
            line = word.text;
            continue;
        }
        std::u16string longer = line;
        if (word.afterBlank) {
            longer += u' ';
        }
        longer += word.text;
        if (measure(longer).width <= width) {
            line = std::move(longer);
        } else {
            lines.push_back(std::move(line));
            line = word.text;
        }
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

ButtonLayout layoutButton(const ButtonLayoutInputs& inputs, const MeasureText& measure) {
    ButtonLayout layout;
    const std::int32_t w = inputs.width;
    const std::int32_t h = inputs.height;
    layout.iconLeft = static_cast<float>(kIconInset);
    layout.iconTop = static_cast<float>(h - inputs.iconBoxHeight) / 2.0F;
    if (classic(inputs)) {
        layout.lines = {{std::u16string(inputs.caption), {classicCaptionLeft(inputs), 0, w, h}}};
        return layout;
    }
    const TextBlock block = measureBlock(inputs, wrapWidth(inputs), measure);
    if (!inputs.hasIcon || inputs.iconPlace == IconPlace::Left) {
        layout.lines = stackLines(block, {classicCaptionLeft(inputs), 0, w, h});
        return layout;
    }
    const std::int32_t boxW = inputs.iconBoxWidth;
    const std::int32_t boxH = inputs.iconBoxHeight;
    if (inputs.iconPlace == IconPlace::Right) {
        const std::int32_t start = (w - (block.width + kIconGap + boxW)) / 2;
        layout.lines = stackLines(block, {start, 0, start + block.width, h});
        layout.iconLeft = static_cast<float>(start + block.width + kIconGap);
        return layout;
    }
    const std::int32_t top = (h - (boxH + kIconGap + block.height())) / 2;
    layout.iconLeft = static_cast<float>(w - boxW) / 2.0F;
    if (inputs.iconPlace == IconPlace::Above) {
        const std::int32_t captionTop = top + boxH + kIconGap;
        layout.lines = stackLines(block, {0, captionTop, w, captionTop + block.height()});
        layout.iconTop = static_cast<float>(top);
    } else {
        layout.lines = stackLines(block, {0, top, w, top + block.height()});
        layout.iconTop = static_cast<float>(top + block.height() + kIconGap);
    }
    return layout;
}

TextExtent fittingSize(const ButtonLayoutInputs& inputs, const MeasureText& measure) {
    const TextBlock block = measureBlock(inputs, wrapWidth(inputs), measure);
    const std::int32_t boxW = inputs.hasIcon ? inputs.iconBoxWidth : 0;
    const std::int32_t boxH = inputs.hasIcon ? inputs.iconBoxHeight : 0;
    TextExtent size;
    if (!inputs.hasIcon) {
        size = {block.width + 2 * kSideMargin, block.height() + 2 * kTopMargin};
    } else if (inputs.iconPlace == IconPlace::Left || inputs.iconPlace == IconPlace::Right) {
        size = {kIconInset + boxW + block.width + 2 * kSideMargin,
                std::max(block.height(), boxH) + 2 * kTopMargin};
    } else {
        size = {std::max(block.width, boxW) + 2 * kSideMargin,
                boxH + kIconGap + block.height() + 2 * kTopMargin};
    }
    if (inputs.wordWrap) {
        size.width = inputs.width;
    }
    return size;
}

} // namespace velmobtn
