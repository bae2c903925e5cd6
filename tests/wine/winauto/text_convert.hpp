#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winauto {

std::wstring widen(UINT codePage, std::string_view bytes);
std::string toUtf8(std::wstring_view text);

// The whole text of a window or control, read across processes.
std::wstring readWindowText(HWND window);

} // namespace winauto
