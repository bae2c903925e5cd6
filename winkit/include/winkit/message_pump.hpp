#pragma once

#include <windows.h>

namespace winkit {

// Lets the user interface process what is pending, from inside a long loop; keyboard navigation
// goes to dialogWindow as in a dialog. Returns false once the program is asked to quit (the quit
// request is posted again for the outermost message loop).
bool pumpPendingMessages(HWND dialogWindow);

// Shows window modally over owner: the owner takes no input until window is destroyed. Returns
// false when the program is asked to quit meanwhile.
bool runModal(HWND window, HWND owner);

} // namespace winkit
