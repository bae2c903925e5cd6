#pragma once

#include <windows.h>

#include <exception>

namespace winkit {

// Reports a failure that no handler expected, titled with the caption of the program's top
// window, and ends the program: the message loops return once the box is closed. A second failure
// while the first is being reported is not reported again.
void reportFailureAndQuit(HWND window, std::exception_ptr failure) noexcept;

} // namespace winkit
