#pragma once

#include <cstdint>
#include <string_view>

#include "velmobtn/button_layout.hpp"
#include "velmobtn/colour.hpp"
#include "velmobtn/face_state.hpp"
#include "velmobtn/face_surface.hpp"

namespace velmobtn {

// The control's fields that a face depends on, read on every paint.
struct FaceInputs {
    OleColour backColor = kSystemButtonFace;
    OleColour foreColor = 0;
    std::u16string_view caption;
    std::int16_t showFoucs = 0; // 16-bit boolean, only -1 is true
    bool hasFocus = false;
    bool hasIcon = false;
    std::int32_t iconBoxWidth = 0; // current width of the icon box, used while hasIcon
    std::int32_t iconBoxHeight = 0;
    bool wordWrap = false;
    IconPlace iconPlace = IconPlace::Left;
    SystemColourLookup lookupSystemColour;
    // The system's high-contrast setting: face, caption, frame and focus dots take the system's
    // button face, button text, window frame and highlight colours whatever the properties say,
    // and a disabled caption the grey-text colour.
    bool highContrast = false;
    // Measures a caption line; needed only when the caption is wrapped or the icon is not left.
    MeasureText measure;
};

// Draws the complete face for the state from a cleared surface: fill, bevel, caption and, where
// asked for, the dotted focus frame. A failing step is skipped; nothing reaches the caller.
void paintFace(FaceSurface& surface, const FaceInputs& inputs, std::int16_t state);

// The face of a button at rest: disabled when its window is disabled, else focused or normal.
FaceState restingFace(bool windowEnabled, bool hasFocus);

// paintFace with the resting face.
void paintRest(FaceSurface& surface, const FaceInputs& inputs, bool windowEnabled);

} // namespace velmobtn
