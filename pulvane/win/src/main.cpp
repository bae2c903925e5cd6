#include "main_window.hpp"
#include "winkit/message_pump.hpp"

#include <windows.h>

#include <commctrl.h>

namespace {} // namespace

// pulvane opens its main window; the program ends when that window closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    pulvane::win::MainWindow mainWindow;
    if (!mainWindow.create()) {
        return 1;
    }
    mainWindow.show(showCommand);
    return winkit::runMessageLoop([&mainWindow] { return mainWindow.window(); });
}
