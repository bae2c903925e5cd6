#pragma once

#include <cstdint>
#include <functional>

namespace velmobtn {

// An OLE colour: top bit set names a system colour by the index in the low 31 bits,
// otherwise the value is 0x00BBGGRR.
using OleColour = std::uint32_t;

// Resolves a system colour index to 0x00BBGGRR; the Windows build passes GetSysColor.
using SystemColourLookup = std::function<std::uint32_t(std::uint32_t index)>;

constexpr OleColour kSystemButtonFace = 0x8000000F;
constexpr OleColour kSystemButtonShadow = 0x80000010;
constexpr OleColour kSystemGrayText = 0x80000011;
// The system colours a high-contrast face takes (GetSysColor indices 6, 13 and 18).
constexpr OleColour kSystemWindowFrame = 0x80000006;
constexpr OleColour kSystemHighlight = 0x8000000D;
constexpr OleColour kSystemButtonText = 0x80000012;

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

// System colours go through the lookup; every other value, palette-relative ones included,
// passes through unchanged.
std::uint32_t translateColor(OleColour colour, const SystemColourLookup& lookupSystemColour);

// Brightens (amount > 0) or darkens a resolved colour. Red and green move by the full amount,
// blue in proportion to its own value (B * amount / 192, truncated), each channel clamped to
// 0..255.
std::uint32_t shiftColor(std::uint32_t colour, std::int32_t amount);

// Channels of a colour read as a signed 32-bit value with truncating division, so a value with the
// top bit set (GetPixel's CLR_INVALID, say) splits the way the helpers always have.
std::uint32_t redOf(std::uint32_t colour);
std::uint32_t greenOf(std::uint32_t colour);
std::uint32_t blueOf(std::uint32_t colour);

// The grey of a greyed icon pixel: (9798 R + 19235 G + 3735 B) / 32768 in all three channels.
std::uint32_t grayOf(std::uint32_t colour);

} // namespace velmobtn
