#include "main_window.hpp"

#include <windows.h>

#include <commctrl.h>

namespace {

// Tab and the arrow keys move between the main window's controls as in a dialog.
int runMessageLoop(const pulvane::win::MainWindow& mainWindow) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        const HWND dialog = mainWindow.window();
        if (dialog != nullptr && IsDialogMessageW(dialog, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

// pulvane opens its main window; the program ends when that window closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    pulvane::win::MainWindow mainWindow;
    if (!mainWindow.create()) {
        return 1;
    }
    mainWindow.show(showCommand);
    return runMessageLoop(mainWindow);
}
