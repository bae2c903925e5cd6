#pragma once

#include <cstdint>

#include "velmobtn/interaction_host.hpp"

namespace velmobtn {

// The interaction fields; all false or zero when the control is created.
struct InteractionFields {
    bool hasFocus = false;        // the focus is in the icon box
    bool isDown = false;          // the left button or Space holds the button down
    bool isHover = false;         // MouseIn raised and MouseOut not yet
    std::uint8_t lastButton = 0;  // button of the last press; 1 also after key and access clicks
    std::uint8_t lastKeyCode = 0; // key code of the last key down, after the host's handler
};

// Key codes the button reacts to.
constexpr std::int16_t kKeySpace = 32;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyUp = 38;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyDown = 40;

// The button's mouse, keyboard, focus and hover-timer behaviour. The window layer translates each
// notification (icon-box coordinates already moved into the surface's) into one handler call.
// Handlers pass their arguments on by reference, so a caller sees what the host wrote back.
// Except for the tick, a failing step ends the handler and the failure reaches the caller.
class ButtonInteraction {
  public:
    explicit ButtonInteraction(InteractionHost& host) : host_(host) {}

    const InteractionFields& fields() const { return fields_; }

    void handlePress(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void handleMove(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void handleRelease(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    // The window system's click, and the ResClick method: Click only after a left press, and only
    // while the control is enabled.
    void applyClickRule();
    // The control's windows report presses and releases but no click: a left release is one when
    // it ends a left press (not the second press of a double click) inside the button. These run
    // the press or release handler, and after a release that is a click, the click rule.
    void handleButtonDown(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    void handleButtonUp(std::int16_t& button, std::int16_t& shift, float& x, float& y);
    // The second press of a double click, which the window system reports instead of a press.
    void handleDoubleClick();
    void handleKeyDown(std::int16_t& keyCode, std::int16_t& shift);
    void handleKeyPress(std::int16_t& keyAscii);
    void handleKeyUp(std::int16_t& keyCode, std::int16_t& shift);
    // The caption's access key, and Enter or Escape delivered to a default or cancel button.
    void handleAccessKey();
    void handleFocusIn();
    void handleFocusOut();
    // The hover timer's tick; never fails.
    void handleTick();

  private:
    bool isInside(float x, float y) const;
    void pressSynthesized();
    void releaseSynthesized();

    InteractionHost& host_;
    InteractionFields fields_;
    bool clickArmed_ = false; // a left press on the control that a release may turn into a click
};

} // namespace velmobtn
