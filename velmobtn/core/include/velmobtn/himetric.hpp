#pragma once

#include <cstdint>

namespace velmobtn {

// OLE measures a control's extent and a picture's size in HIMETRIC units, hundredths of a
// millimetre.
inline constexpr std::int32_t kHimetricPerInch = 2540;

// Between HIMETRIC units and pixels at a resolution in pixels per inch, halves rounded to even.
// A result outside 32 bits fails with an overflow error.
std::int32_t himetricToPixels(std::int32_t himetric, std::int32_t pixelsPerInch);
std::int32_t pixelsToHimetric(std::int32_t pixels, std::int32_t pixelsPerInch);

} // namespace velmobtn
