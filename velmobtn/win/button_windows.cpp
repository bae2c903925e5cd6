#include "button_windows.hpp"

#include "server_module.hpp"
#include "velmo_button.hpp"

namespace velmobtn {

SurfaceWindow::SurfaceWindow(VelmoButton& control)
    : BaseWindow(moduleHandle()), control_(control) {}

bool SurfaceWindow::create(HWND parent, const RECT& position) {
    return createWindow(L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                        POINT{position.left, position.top},
                        SIZE{position.right - position.left, position.bottom - position.top},
                        parent);
}

LRESULT SurfaceWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return control_.handleSurfaceMessage(hwnd_, message, wParam, lParam);
}

IconWindow::IconWindow(VelmoButton& control) : BaseWindow(moduleHandle()), control_(control) {}

bool IconWindow::create(HWND surface) {
    return createWindow(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, POINT{0, 0}, SIZE{1, 1},
                        surface);
}

LRESULT IconWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return control_.handleIconMessage(hwnd_, message, wParam, lParam);
}

void unregisterWindowClasses() {
    UnregisterClassW(SurfaceWindow::kClassName, moduleHandle());
    UnregisterClassW(IconWindow::kClassName, moduleHandle());
}

} // namespace velmobtn
