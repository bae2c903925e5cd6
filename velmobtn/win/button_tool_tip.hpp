#pragma once

#include <windows.h>

#include <string>

namespace velmobtn {

// The button's tooltip, a window of the common controls' tooltip class over the surface and
// PicIcon. It shows its text while the pointer rests on the button and the button is not pressed;
// an empty text shows nothing.
class ButtonToolTip {
  public:
    ButtonToolTip() = default;
    ~ButtonToolTip();
    ButtonToolTip(const ButtonToolTip&) = delete;
    ButtonToolTip& operator=(const ButtonToolTip&) = delete;

    // The button's two windows, or none when they go; the text stays.
    void attach(HWND surface, HWND icon);
    void setText(const std::u16string& text);
    void setPressed(bool pressed);
    // Hands a mouse message of either window to the tooltip, which learns from them where the
    // pointer rests.
    void relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND window() const { return window_; }

  private:
    void addTool(HWND tool);
    void updateTools();
    void activate();

    HWND window_ = nullptr;
    HWND surface_ = nullptr;
    HWND icon_ = nullptr;
    std::wstring text_;
    bool pressed_ = false;
};

} // namespace velmobtn
