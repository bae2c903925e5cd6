#pragma once

#include <windows.h>

#include <exception>

#include "winkit/base_window.hpp"

namespace velmobtn {

class VelmoButton;

// The control's two windows: the surface, which shows the face, and PicIcon, the icon box inside
// it that holds the focus. Each hands every message to the control. A failing handler ends its
// message with 0: a failure in the control never ends the program that hosts it.
class SurfaceWindow final : public winkit::BaseWindow<SurfaceWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"VelmoButtonSurface";
    static constexpr UINT kClassStyle = CS_DBLCLKS;

    explicit SurfaceWindow(VelmoButton& control);

    bool create(HWND parent, const RECT& position);
    using BaseWindow::detachWindow;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleFailure(UINT, WPARAM, LPARAM, std::exception_ptr) { return 0; }

  private:
    VelmoButton& control_;
};

class IconWindow final : public winkit::BaseWindow<IconWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"VelmoButtonIcon";
    static constexpr UINT kClassStyle = CS_DBLCLKS;

    explicit IconWindow(VelmoButton& control);

    bool create(HWND surface);
    using BaseWindow::detachWindow;

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleFailure(UINT, WPARAM, LPARAM, std::exception_ptr) { return 0; }

  private:
    VelmoButton& control_;
};

// The classes belong to this library's module: they are registered when the first control is shown
// and must be unregistered when the library unloads, or a host that loads it again would find them
// pointing into the old image.
void unregisterWindowClasses();

} // namespace velmobtn
