#pragma once

#include <windows.h>

#include <functional>

namespace winkit {

// Lets the user interface process what is pending, from inside a long loop; keyboard navigation
// goes to dialogWindow as in a dialog. Returns false once the program is asked to quit (the quit
// request is posted again for the outermost message loop).
bool pumpPendingMessages(HWND dialogWindow);

// Shows window modally over owner: the owner takes no input until window is destroyed. Returns
// false when the program is asked to quit meanwhile.
bool runModal(HWND window, HWND owner);

// The program's message loop, until it is asked to quit; keyboard navigation goes to the window
// that dialogWindow gives at that moment (it may open later or close), as in a dialog. Returns the
// quit code.
int runMessageLoop(const std::function<HWND()>& dialogWindow);

} // namespace winkit
