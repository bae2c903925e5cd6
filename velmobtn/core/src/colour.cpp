#include "velmobtn/colour.hpp"

#include <algorithm>

namespace velmobtn {

namespace {

constexpr std::uint32_t kSystemColourBit = 0x80000000;

std::int64_t clampChannel(std::int64_t value) {
    return std::clamp<std::int64_t>(value, 0, 255);
}

} // namespace

std::uint32_t translateColor(OleColour colour, const SystemColourLookup& lookupSystemColour) {
    if ((colour & kSystemColourBit) != 0) {
        return lookupSystemColour(colour & ~kSystemColourBit);
    }
    return colour;
}

std::uint32_t shiftColor(std::uint32_t colour, std::int32_t amount) {
    // Channels are split from the signed value with truncating division and sign-keeping
    // remainder; 64-bit sums keep a huge amount from overflowing before the clamp.
    const auto value = static_cast<std::int32_t>(colour);
    const std::int64_t red = value & 0xFF;
    const std::int64_t green = (value / 256) % 256;
    const std::int64_t blue = (value / 65536) % 256;
    const std::int64_t shiftedRed = clampChannel(red + amount);
    const std::int64_t shiftedGreen = clampChannel(green + amount);
    const std::int64_t shiftedBlue = clampChannel(blue + blue * amount / 192);
    return static_cast<std::uint32_t>(shiftedRed + 256 * shiftedGreen + 65536 * shiftedBlue);
}

std::uint32_t redOf(std::uint32_t colour) {
    return colour & 255;
}

std::uint32_t greenOf(std::uint32_t colour) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(colour) / 256) & 255;
}

std::uint32_t blueOf(std::uint32_t colour) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(colour) / 65536) & 255;
}

std::uint32_t grayOf(std::uint32_t colour) {
    const std::uint32_t grey =
        (9798 * redOf(colour) + 19235 * greenOf(colour) + 3735 * blueOf(colour)) / 32768;
    return rgb(grey, grey, grey);
}

} // namespace velmobtn
