#include "main_window.hpp"
#include "splash_window.hpp"
#include "winkit/message_pump.hpp"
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

} // namespace

// glyphmill starts with the splash window, which opens the main window after four seconds; the
// program ends when the main window closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    MainWindow mainWindow(winkit::findProgramFolder());
    SplashWindow splash([&mainWindow, showCommand] { openMainWindow(mainWindow, showCommand); });
    if (!splash.create() && mainWindow.window() == nullptr) {
        openMainWindow(mainWindow, showCommand);
    }
    return winkit::runMessageLoop([&mainWindow] { return mainWindow.window(); });
}
