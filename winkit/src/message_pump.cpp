#include "winkit/message_pump.hpp"

namespace winkit {
namespace {

void dispatch(HWND dialogWindow, MSG& message) {
    if (dialogWindow != nullptr && IsWindow(dialogWindow) &&
        IsDialogMessageW(dialogWindow, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

bool pumpPendingMessages(HWND dialogWindow) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(dialogWindow, message);
    }
    return true;
}

int runMessageLoop(const std::function<HWND()>& dialogWindow) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatch(dialogWindow(), message);
    }
    return static_cast<int>(message.wParam);
}

bool runModal(HWND window, HWND owner) {
    EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    bool quitting = false;
    MSG message;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            quitting = true;
            break;
        }
        dispatch(window, message);
    }
    EnableWindow(owner, TRUE);
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    SetActiveWindow(owner);
    return !quitting;
}

} // namespace winkit
