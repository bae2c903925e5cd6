#pragma once

#include "winkit/dpi_scaling.hpp"
#include "winkit/failure_report.hpp"

#include <windows.h>

#include <exception>

namespace winkit {

// One class per window: the window procedure finds the object that created the window and hands
// every message to its handleMessage, which dispatches to one small handler per message.
//
// No C++ exception leaves a window procedure: the system's frames between the message loop and the
// handler cannot be unwound through. A handler's unexpected failure goes to handleFailure: by
// default it is reported with its description and ends the program, as an untrapped failure always
// has. A window of a library hosted by another program declares its own handleFailure.
//
// The class is registered in the given module (a library's own), or in the program's. Derived may
// declare kClassStyle (CS_DBLCLKS for double clicks, say).
template <class Derived> class BaseWindow {
  public:
    HWND window() const { return hwnd_; }

  protected:
    BaseWindow() = default;
    explicit BaseWindow(HINSTANCE module) : module_(module) {}
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;
    ~BaseWindow() = default;

    // Registers Derived::kClassName on first use and creates the window bound to this object.
    bool createWindow(const wchar_t* title, DWORD style, DWORD exStyle, POINT origin, SIZE size,
                      HWND parent = nullptr, int controlId = 0) {
        return createBoundWindow(title, style, exStyle, origin, size, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)));
    }

    // Where a top-level window opens.
    enum class Placement { SystemChosen, ScreenMiddle, OwnerMiddle };

    // Creates a top-level window whose client area is `client` at 96 dots per inch, scaled to
    // `dpi`, with room for its frame and for its menu bar when it has one.
    bool createWindowForClient(const wchar_t* title, DWORD style, DWORD exStyle, SIZE client,
                               int dpi, Placement placement, HWND owner = nullptr,
                               HMENU menu = nullptr) {
        RECT frame{0, 0, scaleToDpi(client.cx, dpi), scaleToDpi(client.cy, dpi)};
        AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
        const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
        POINT origin{CW_USEDEFAULT, CW_USEDEFAULT};
        if (placement == Placement::ScreenMiddle) {
            origin = {(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                      (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
        } else if (placement == Placement::OwnerMiddle) {
            RECT ownerPlace{};
            GetWindowRect(owner, &ownerPlace);
            origin = {(ownerPlace.left + ownerPlace.right - size.cx) / 2,
                      (ownerPlace.top + ownerPlace.bottom - size.cy) / 2};
        }
        return createBoundWindow(title, style, exStyle, origin, size, owner, menu);
    }

    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }

    LRESULT handleFailure(UINT message, WPARAM wParam, LPARAM lParam, std::exception_ptr failure) {
        const HWND hwnd = hwnd_;
        reportFailureAndQuit(hwnd, failure);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    // Unbinds the window from this object, which then hears of none of its messages, its
    // destruction included, and hands over the handle.
    HWND detachWindow() {
        const HWND hwnd = hwnd_;
        if (hwnd != nullptr) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
        }
        return hwnd;
    }

    HWND hwnd_ = nullptr;

  private:
    HINSTANCE module_ = nullptr;

    bool createBoundWindow(const wchar_t* title, DWORD style, DWORD exStyle, POINT origin,
                           SIZE size, HWND parent, HMENU menuOrId) {
        const HINSTANCE instance = module_ != nullptr ? module_ : GetModuleHandleW(nullptr);
        registerClass(instance);
        CreateWindowExW(exStyle, Derived::kClassName, title, style, origin.x, origin.y, size.cx,
                        size.cy, parent, menuOrId, instance, this);
        return hwnd_ != nullptr;
    }

    static void registerClass(HINSTANCE instance) {
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof(existing);
        if (GetClassInfoExW(instance, Derived::kClassName, &existing)) {
            return;
        }
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        if constexpr (requires { Derived::kClassStyle; }) {
            windowClass.style = Derived::kClassStyle;
        }
        windowClass.lpfnWndProc = &BaseWindow::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = Derived::kClassName;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        RegisterClassExW(&windowClass);
    }

    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        Derived* self = nullptr;
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            self = static_cast<Derived*>(static_cast<BaseWindow*>(create->lpCreateParams));
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (self == nullptr) {
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        LRESULT result = 0;
        try {
            result = self->handleMessage(message, wParam, lParam);
        } catch (...) {
            result = self->handleFailure(message, wParam, lParam, std::current_exception());
        }
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
        }
        return result;
    }
};

} // namespace winkit
