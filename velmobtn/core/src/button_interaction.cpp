#include "velmobtn/button_interaction.hpp"

#include "velmobtn/attempt_step.hpp"

#include "velmobtn/ole_boolean.hpp"

namespace velmobtn {

namespace {

// Button and key codes are kept in 8 bits. The window system delivers 0..255; a code a host writes
// back outside that range is remembered as 0, "no key", so it can neither pass for another key
// (288 is not Space) nor fail.
std::uint8_t rememberCode(std::int16_t code) {
    return code >= 0 && code <= 255 ? static_cast<std::uint8_t>(code) : 0;
}

} // namespace

bool ButtonInteraction::isInside(float x, float y) const {
    // The right and bottom edge lines count as inside.
    const SurfaceSize size = host_.surfaceSize();
    return x >= 0.0F && y >= 0.0F && x <= static_cast<float>(size.width) &&
           y <= static_cast<float>(size.height);
}

void ButtonInteraction::handlePress(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    fields_.lastButton = rememberCode(button);
    if (button == 1) {
        fields_.isDown = true;
        host_.paintFace(FacePressed);
    }
    host_.raiseMouseDown(button, shift, x, y);
}

void ButtonInteraction::handleMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    if (!fields_.isHover) {
        fields_.isHover = true;
        host_.raiseMouseIn();
    }
    host_.startTimer();
    if (isInside(x, y)) {
        host_.paintFace(fields_.isDown ? FacePressed : FaceHover);
    }
    host_.raiseMouseMove(button, shift, x, y);
}

void ButtonInteraction::handleRelease(std::int16_t& button, std::int16_t& shift, float& x,
                                      float& y) {
    if (button == 1) {
        fields_.isDown = false;
        host_.startTimer();
        if (isInside(x, y)) {
            host_.paintFace(FaceHover);
        } else {
            host_.paintRest();
        }
    }
    host_.raiseMouseUp(button, shift, x, y);
}

void ButtonInteraction::applyClickRule() {
    if (fields_.lastButton == 1 && isOleTrue(host_.enabledField())) {
        host_.raiseClick();
    }
}

void ButtonInteraction::handleButtonDown(std::int16_t& button, std::int16_t& shift, float& x,
                                         float& y) {
    clickArmed_ = button == 1;
    handlePress(button, shift, x, y);
}

// Whether the release is a click is decided on the point the window system gave, before the host's
// MouseUp handler can change it.
void ButtonInteraction::handleButtonUp(std::int16_t& button, std::int16_t& shift, float& x,
                                       float& y) {
    const bool clicked = button == 1 && clickArmed_ && isInside(x, y);
    if (button == 1) {
        clickArmed_ = false;
    }
    handleRelease(button, shift, x, y);
    if (clicked) {
        applyClickRule();
    }
}

// Keyboard and double-click presses look to the host like a left press at (1, 1) with Shift.
void ButtonInteraction::pressSynthesized() {
    std::int16_t button = 1;
    std::int16_t shift = 1;
    float x = 1.0F;
    float y = 1.0F;
    handlePress(button, shift, x, y);
}

void ButtonInteraction::releaseSynthesized() {
    std::int16_t button = 1;
    std::int16_t shift = 1;
    float x = 1.0F;
    float y = 1.0F;
    handleRelease(button, shift, x, y);
}

void ButtonInteraction::handleDoubleClick() {
    // The second press of a double click arrives only as the double click, and its release is no
    // click.
    clickArmed_ = false;
    if (fields_.lastButton == 1) {
        pressSynthesized();
    }
}

void ButtonInteraction::handleKeyDown(std::int16_t& keyCode, std::int16_t& shift) {
    host_.raiseKeyDown(keyCode, shift);
    fields_.lastKeyCode = rememberCode(keyCode);
    if (keyCode == kKeySpace) {
        pressSynthesized();
    } else if (keyCode == kKeyRight || keyCode == kKeyDown) {
        host_.moveFocus(FocusDirection::Forward);
    } else if (keyCode == kKeyLeft || keyCode == kKeyUp) {
        host_.moveFocus(FocusDirection::Backward);
    }
}

void ButtonInteraction::handleKeyPress(std::int16_t& keyAscii) {
    host_.raiseKeyPress(keyAscii);
}

void ButtonInteraction::handleKeyUp(std::int16_t& keyCode, std::int16_t& shift) {
    host_.raiseKeyUp(keyCode, shift);
    if (fields_.lastKeyCode == kKeySpace && keyCode == kKeySpace) {
        releaseSynthesized();
        fields_.lastButton = 1;
        applyClickRule();
    }
}

void ButtonInteraction::handleAccessKey() {
    fields_.lastButton = 1;
    applyClickRule();
}

// Focus changes paint nothing: the next tick that finds the pointer outside, or the next mouse
// handler, paints the new resting face.
void ButtonInteraction::handleFocusIn() {
    fields_.hasFocus = true;
    host_.startTimer();
}

void ButtonInteraction::handleFocusOut() {
    fields_.hasFocus = false;
    host_.startTimer();
}

void ButtonInteraction::handleTick() {
    // A pointer or size that cannot be read counts as inside: the timer runs on and the next tick
    // tries again.
    bool outside = false;
    attemptStep([&] {
        const PointerPosition pointer = host_.readPointer();
        outside = !isInside(static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    });
    if (!outside) {
        return;
    }
    attemptStep([&] { host_.stopTimer(); });
    attemptStep([&] { host_.raiseMouseOut(); });
    attemptStep([&] {
        if (fields_.isDown) {
            host_.paintFace(FaceHover);
        } else {
            host_.paintRest();
        }
    });
    fields_.isHover = false;
}

} // namespace velmobtn
