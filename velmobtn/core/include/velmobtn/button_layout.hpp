#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "velmobtn/pixel_rect.hpp"

namespace velmobtn {

// The size of a caption line as the surface draws it (access-key markers and tabs processed).
struct TextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
using MeasureText = std::function<TextExtent(std::u16string_view)>;

// Where the icon sits beside the caption: left (the face of the first versions), right, above or
// below, the last three with icon and caption centred as a pair.
enum class IconPlace : std::int16_t { Left = 0, Right = 1, Above = 2, Below = 3 };

struct ButtonLayoutInputs {
    std::int32_t width = 0; // the face's client size in pixels
    std::int32_t height = 0;
    std::u16string_view caption;
    bool wordWrap = false;
    IconPlace iconPlace = IconPlace::Left;
    bool hasIcon = false;
    std::int32_t iconBoxWidth = 0; // the icon box's size, used while hasIcon
    std::int32_t iconBoxHeight = 0;
};

// One line of the caption and the rectangle it is centred in, on one line.
struct CaptionLine {
    std::u16string text;
    PixelRect rect;
    friend bool operator==(const CaptionLine&, const CaptionLine&) = default;
};

struct ButtonLayout {
    std::vector<CaptionLine> lines;
    float iconLeft = 0.0F; // single precision, as the box's position takes it
    float iconTop = 0.0F;
};

// The caption broken into lines no wider than `width`: at blanks (which the break removes) and
// between any two Chinese characters; a word wider than `width` keeps a line of its own.
std::vector<std::u16string> breakCaption(std::u16string_view caption, std::int32_t width,
                                         const MeasureText& measure);

// Where the caption lines and the icon box go. An icon on the left without word wrap gives the
// classic face: the box 9 pixels in, vertically centred, the caption centred on one line right of
// it; the caption is then not measured.
ButtonLayout layoutButton(const ButtonLayoutInputs& inputs, const MeasureText& measure);

// The face size that fits the caption, the icon and the margins; with word wrap the width stays
// and the height fits the broken caption.
TextExtent fittingSize(const ButtonLayoutInputs& inputs, const MeasureText& measure);

} // namespace velmobtn
