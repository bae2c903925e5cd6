#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace winkit {

// The windows speak UTF-16; the cores speak UTF-8 for messages, UTF-32 for characters and GBK
// for program text.
std::wstring widenUtf8(std::string_view text);
std::wstring widenGbk(std::string_view text);
std::string narrowToUtf8(std::wstring_view text);
std::u32string toUtf32(std::wstring_view text);

// A window's or control's text.
std::wstring readWindowText(HWND window);
std::string readWindowTextUtf8(HWND window);

} // namespace winkit
