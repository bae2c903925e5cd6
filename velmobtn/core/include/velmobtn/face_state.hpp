#pragma once

#include <cstdint>

namespace velmobtn {

// The looks the painter can give the button. Callers pass any 16-bit value; values outside 0..3
// draw the focused face.
enum FaceState : std::int16_t {
    FaceNormal = 0,
    FacePressed = 1,
    FaceDisabled = 2,
    FaceHover = 3,
    FaceFocused = 4,
};

} // namespace velmobtn
