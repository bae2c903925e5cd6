#include "velmo_button.hpp"

#include <windowsx.h>

#include "velmobtn/ole_boolean.hpp"

namespace velmobtn {

namespace {

// The Shift argument of mouse and key events: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState() {
    std::int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) {
        shift |= 1;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        shift |= 2;
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift |= 4;
    }
    return shift;
}

// The Button argument of a move: the buttons held, 1 left, 2 right, 4 middle.
std::int16_t heldButtons(WPARAM wParam) {
    std::int16_t buttons = 0;
    if ((wParam & MK_LBUTTON) != 0) {
        buttons |= 1;
    }
    if ((wParam & MK_RBUTTON) != 0) {
        buttons |= 2;
    }
    if ((wParam & MK_MBUTTON) != 0) {
        buttons |= 4;
    }
    return buttons;
}

HCURSOR systemPointer(short pointer) {
    static const LPCWSTR shapes[] = {IDC_ARROW,    IDC_ARROW,       IDC_CROSS,    IDC_IBEAM,
                                     IDC_ICON,     IDC_SIZE,        IDC_SIZENESW, IDC_SIZENS,
                                     IDC_SIZENWSE, IDC_SIZEWE,      IDC_UPARROW,  IDC_WAIT,
                                     IDC_NO,       IDC_APPSTARTING, IDC_HELP,     IDC_SIZEALL};
    if (pointer < 0 || pointer >= static_cast<short>(std::size(shapes))) {
        return LoadCursorW(nullptr, IDC_ARROW);
    }
    return LoadCursorW(nullptr, shapes[pointer]);
}

} // namespace

HCURSOR VelmoButton::pointerCursor(short pointer, IPictureDisp* icon) const {
    if (pointer == 99 && icon != nullptr) {
        ComPtr<IPicture> picture;
        icon->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.put()));
        OLE_HANDLE handle = 0;
        SHORT type = PICTYPE_NONE;
        if (picture && SUCCEEDED(picture->get_Handle(&handle)) &&
            SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_ICON && handle != 0) {
            return reinterpret_cast<HCURSOR>(static_cast<UINT_PTR>(handle));
        }
    }
    return systemPointer(pointer);
}

// Both windows hand their input to the same handlers; PicIcon moves its coordinates into the
// surface's. The control stays alive until the handler ends even when a host releases it from an
// event; a failure ends the message (the windows' barrier).
LRESULT VelmoButton::handleSurfaceMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComPtr<VelmoButtonDual> hold(this);
    surface_.toolTip.relay(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const RECT all{0, 0, surface_.face.width(), surface_.face.height()};
        surface_.face.show(dc, all);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
        // The surface never keeps the focus: PicIcon holds it.
        if (surface_.iconWindow.window() != nullptr) {
            SetFocus(surface_.iconWindow.window());
        }
        return 0;
    case WM_TIMER:
        interaction_.handleTick();
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(
                pointerCursor(static_cast<short>(properties_.number(PropertyId::MousePointer)),
                              properties_.picture(PropertyId::MouseIcon)));
            return TRUE;
        }
        break;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    // Forms hand these on to their controls: the system's colours or high contrast changed.
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        paintRest();
        return 0;
    case kDefaultActionMessage:
        interaction_.handleAccessKey();
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            return answerAccessibleObject(wParam);
        }
        break;
    default:
        break;
    }
    LRESULT result = 0;
    if (translatePointer(window, message, wParam, lParam, 0, 0, result)) {
        return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The container tracks which of its controls holds the focus.
void VelmoButton::tellSiteOfFocus(BOOL gotFocus) {
    if (links_.site) {
        if (auto controlSite = links_.site.query<IOleControlSite>(IID_IOleControlSite)) {
            controlSite->OnFocus(gotFocus);
        }
    }
}

LRESULT VelmoButton::handleIconMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComPtr<VelmoButtonDual> hold(this);
    surface_.toolTip.relay(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        surface_.iconBox.show(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        // The icon box holds the focus: readers asking it learn of the button.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
            return answerAccessibleObject(wParam);
        }
        break;
    case WM_GETDLGCODE:
        // Arrows and Space reach the button; Tab and Enter stay with the form.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        interaction_.handleFocusIn();
        tellSiteOfFocus(TRUE);
        return 0;
    case WM_KILLFOCUS:
        interaction_.handleFocusOut();
        tellSiteOfFocus(FALSE);
        return 0;
    case WM_KEYDOWN: {
        auto keyCode = static_cast<std::int16_t>(wParam);
        std::int16_t shift = shiftState();
        interaction_.handleKeyDown(keyCode, shift);
        return 0;
    }
    case WM_CHAR: {
        auto keyAscii = static_cast<std::int16_t>(wParam);
        interaction_.handleKeyPress(keyAscii);
        return 0;
    }
    case WM_KEYUP: {
        auto keyCode = static_cast<std::int16_t>(wParam);
        std::int16_t shift = shiftState();
        interaction_.handleKeyUp(keyCode, shift);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(pointerCursor(surface_.iconMousePointer, surface_.iconMouseIcon.get()));
            return TRUE;
        }
        break;
    default:
        break;
    }
    const POINT offset = surface_.iconBox.position();
    LRESULT result = 0;
    if (translatePointer(window, message, wParam, lParam, offset.x, offset.y, result)) {
        return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool VelmoButton::translatePointer(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   LONG offsetX, LONG offsetY, LRESULT& result) {
    float x = static_cast<float>(GET_X_LPARAM(lParam) + offsetX);
    float y = static_cast<float>(GET_Y_LPARAM(lParam) + offsetY);
    std::int16_t shift = shiftState();
    std::int16_t button = 0;
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        button = message == WM_LBUTTONDOWN ? 1 : (message == WM_RBUTTONDOWN ? 2 : 4);
        SetCapture(window);
        // Without TakeFocusOnClick the focus stays where it was (a toolbar's button).
        if (surface_.iconWindow.window() != nullptr && GetFocus() != surface_.iconWindow.window() &&
            isOleTrue(properties_.boolean(PropertyId::TakeFocusOnClick))) {
            SetFocus(surface_.iconWindow.window());
        }
        interaction_.handleButtonDown(button, shift, x, y);
        return true;
    case WM_LBUTTONDBLCLK:
        SetCapture(window);
        interaction_.handleDoubleClick();
        return true;
    case WM_MOUSEMOVE:
        button = heldButtons(wParam);
        interaction_.handleMove(button, shift, x, y);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        button = message == WM_LBUTTONUP ? 1 : (message == WM_RBUTTONUP ? 2 : 4);
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
            ReleaseCapture();
        }
        interaction_.handleButtonUp(button, shift, x, y);
        return true;
    }
    default:
        return false;
    }
}

} // namespace velmobtn
