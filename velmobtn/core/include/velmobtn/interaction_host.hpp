#pragma once

#include <cstdint>

#include "velmobtn/face_state.hpp"

namespace velmobtn {

struct PointerPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct SurfaceSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

enum class FocusDirection { Forward, Backward };

// What the button's input handling needs of the control that hosts it. Events are raised
// synchronously into the host's handler; their arguments are references the handler may change.
// Any call may fail by throwing.
class InteractionHost {
  public:
    virtual ~InteractionHost() = default;

    virtual void raiseClick() = 0;
    virtual void raiseKeyDown(std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void raiseKeyPress(std::int16_t& keyAscii) = 0;
    virtual void raiseKeyUp(std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void raiseMouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    virtual void raiseMouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    virtual void raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) = 0;
    virtual void raiseMouseOut() = 0;
    virtual void raiseMouseIn() = 0;

    virtual void paintFace(FaceState state) = 0;
    // Paints the resting face: disabled, focused or normal.
    virtual void paintRest() = 0;

    // The 30 ms hover timer; starting it while it runs may restart its interval.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;

    // The pointer's current position in the surface's client pixels.
    virtual PointerPosition readPointer() = 0;
    // Moves the focus as a typed Tab (forward) or Shift+Tab (backward) would.
    virtual void moveFocus(FocusDirection direction) = 0;

    // The control's enabled field as stored: only -1 counts as enabled.
    virtual std::int16_t enabledField() const = 0;
    virtual SurfaceSize surfaceSize() const = 0;
};

} // namespace velmobtn
