#pragma once

#include <windows.h>

namespace pulvane::win {

// The windows' text font, 宋体 at 9 points, at the screen's dots per inch.
HFONT createSongFont(int dpi);

// A length in pixels at 96 dots per inch, at the screen's dots per inch.
int scaleToDpi(int pixels, int dpi);

// The screen's dots per inch.
int readScreenDpi();

} // namespace pulvane::win
