#pragma once

#include <windows.h>

namespace winkit {

// The screen's dots per inch.
int readScreenDpi();

// A length in pixels at 96 dots per inch, at the given dots per inch.
int scaleToDpi(int pixels, int dpi);

} // namespace winkit
