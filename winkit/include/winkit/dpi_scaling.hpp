#pragma once

#include <windows.h>

namespace winkit {

// The screen's dots per inch across and down; 96 each when the screen cannot be asked.
struct ScreenDpi {
    int across = USER_DEFAULT_SCREEN_DPI;
    int down = USER_DEFAULT_SCREEN_DPI;
};
ScreenDpi readScreenDpiBothWays();

// The screen's dots per inch down, which the windows' sizes and fonts follow.
int readScreenDpi();

// A length in pixels at 96 dots per inch, at the given dots per inch.
int scaleToDpi(int pixels, int dpi);

} // namespace winkit
