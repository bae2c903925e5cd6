#include "plate_window.hpp"

#include "winkit/message_pump.hpp"
#include "winkit/program_folder.hpp"

#include <windows.h>

// glyphmill-plate: the plate and seal window; the program ends when it closes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    glyphmill::win::PlateWindow window(winkit::findProgramFolder());
    if (!window.create()) {
        return 1;
    }
    window.show(showCommand);
    return winkit::runMessageLoop([&window] { return window.window(); });
}
