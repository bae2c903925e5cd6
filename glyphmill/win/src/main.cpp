#include "main_window.hpp"
#include "splash_window.hpp"
#include "winkit/program_folder.hpp"

#include <windows.h>

namespace {

using glyphmill::win::MainWindow;
using glyphmill::win::SplashWindow;

void openMainWindow(MainWindow& mainWindow, int showCommand) {
    if (mainWindow.create()) {
        mainWindow.show(showCommand);
    } else {
        PostQuitMessage(1);
    }
}

// Tab and the arrow keys move between the main window's controls as in a dialog.
int runMessageLoop(const MainWindow& mainWindow) {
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

// glyphmill starts with the splash window, which opens the main window after four seconds; the
// program ends when the main window closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    MainWindow mainWindow(winkit::findProgramFolder());
    SplashWindow splash([&mainWindow, showCommand] { openMainWindow(mainWindow, showCommand); });
    if (!splash.create() && mainWindow.window() == nullptr) {
        openMainWindow(mainWindow, showCommand);
    }
    return runMessageLoop(mainWindow);
}
