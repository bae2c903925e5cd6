#include "button_tool_tip.hpp"

#include <commctrl.h>

#include "server_module.hpp"

namespace velmobtn {

ButtonToolTip::~ButtonToolTip() {
    attach(nullptr, nullptr);
}

void ButtonToolTip::attach(HWND surface, HWND icon) {
    if (window_ != nullptr) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    surface_ = surface;
    icon_ = icon;
    if (surface_ == nullptr) {
        return;
    }
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    // Owned by the surface, so it goes with the button's windows and stays above the form.
    window_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, surface_, nullptr, moduleHandle(), nullptr);
    if (window_ == nullptr) {
        return;
    }
    addTool(surface_);
    if (icon_ != nullptr) {
        addTool(icon_);
    }
    activate();
}

void ButtonToolTip::addTool(HWND tool) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_IDISHWND;
    info.hwnd = surface_;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text_.data();
    SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void ButtonToolTip::relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (window_ == nullptr || message < WM_MOUSEFIRST || message > WM_MOUSELAST) {
        return;
    }
    MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    SendMessageW(window_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void ButtonToolTip::setText(const std::u16string& text) {
    text_.assign(text.begin(), text.end());
    updateTools();
    activate();
}

void ButtonToolTip::setPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    if (pressed_ && window_ != nullptr) {
        SendMessageW(window_, TTM_POP, 0, 0);
    }
    activate();
}

void ButtonToolTip::updateTools() {
    if (window_ == nullptr) {
        return;
    }
    for (HWND tool : {surface_, icon_}) {
        if (tool == nullptr) {
            continue;
        }
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = surface_;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = text_.data();
        SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ButtonToolTip::activate() {
    if (window_ != nullptr) {
        SendMessageW(window_, TTM_ACTIVATE, !text_.empty() && !pressed_, 0);
    }
}

} // namespace velmobtn
