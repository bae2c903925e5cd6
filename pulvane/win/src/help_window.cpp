#include "help_window.hpp"

#include "song_font.hpp"

namespace pulvane::win {
namespace {

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 210;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

} // namespace

HelpWindow::~HelpWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool HelpWindow::create(HWND owner) {
    const int dpi = readScreenDpi();
    RECT frame{0, 0, scaleToDpi(kClientWidth, dpi), scaleToDpi(kClientHeight, dpi)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    return createWindow(L"操作说明", kWindowStyle, 0, POINT{CW_USEDEFAULT, CW_USEDEFAULT},
                        SIZE{frame.right - frame.left, frame.bottom - frame.top}, owner);
}

} // namespace pulvane::win
