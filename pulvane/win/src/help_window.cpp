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
    return createWindowForClient(L"操作说明", kWindowStyle, 0, SIZE{kClientWidth, kClientHeight},
                                 readScreenDpi(), Placement::SystemChosen, owner);
}

} // namespace pulvane::win
