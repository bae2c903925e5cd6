#include "winkit/child_control.hpp"

#include "winkit/dpi_scaling.hpp"

namespace winkit {

HWND createChildControl(HWND parent, const ChildControl& control, int dpi, HFONT font) {
    const RECT& place = control.place;
    const HWND window = CreateWindowExW(
        control.exStyle, control.windowClass, control.text, WS_CHILD | WS_VISIBLE | control.style,
        scaleToDpi(place.left, dpi), scaleToDpi(place.top, dpi),
        scaleToDpi(place.right - place.left, dpi), scaleToDpi(place.bottom - place.top, dpi),
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

} // namespace winkit
