#include "velmobtn/icon_layout.hpp"

#include "support/rounding.hpp"

namespace velmobtn {

IconBoxPlacement placeIconBox(std::int32_t pictureWidth, std::int32_t pictureHeight,
                              float clientHeight) {
    const std::int32_t width = support::checkedAdd32(pictureWidth, 1);
    const std::int32_t height = support::checkedAdd32(pictureHeight, 1);
    const float top = (clientHeight - static_cast<float>(height)) / 2.0F;
    return {9.0F, top, width, height};
}

IconBoxPlacement hideIconBox(std::int32_t boxWidth, std::int32_t boxHeight) {
    return {-static_cast<float>(boxWidth), -static_cast<float>(boxHeight), boxWidth, boxHeight};
}

} // namespace velmobtn
