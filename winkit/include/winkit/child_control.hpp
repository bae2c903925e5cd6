#pragma once

#include <windows.h>

namespace winkit {

// One child control of a window as a row of its table: the standard class, its text and styles
// (WS_CHILD | WS_VISIBLE are added), its place at 96 dots per inch and its control ID.
struct ChildControl {
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    RECT place;
    int id;
};

// A place at 96 dots per inch from its left, top, width and height.
constexpr RECT placeOf(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

// Creates the control in the parent's client area, scaled to the dots per inch, with the font.
HWND createChildControl(HWND parent, const ChildControl& control, int dpi, HFONT font);

} // namespace winkit
