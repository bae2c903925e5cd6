#pragma once

#include "winkit/base_window.hpp"

namespace pulvane::win {

// "操作说明": an empty window under its caption, with the program's icon.
class HelpWindow : public winkit::BaseWindow<HelpWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"PulvaneHelpWindow";

    HelpWindow() = default;
    ~HelpWindow();

    // Creates the window, hidden, where the system places new windows.
    bool create(HWND owner);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return defaultHandling(message, wParam, lParam);
    }
};

} // namespace pulvane::win
