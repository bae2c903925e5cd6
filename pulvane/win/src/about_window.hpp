#pragma once

#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"

namespace pulvane::win {

// "关于软件": the icon, the product title, the version from the program's own version resource
// and one sentence about the product. OK closes it; Enter and Esc press OK.
//
// Control IDs, stable for automation:
//   1001 picIcon  1002 lblTitle  1003 lblVersion  1004 lblDescription  1 (IDOK) cmdOK "OK"
class AboutWindow : public winkit::BaseWindow<AboutWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"PulvaneAboutWindow";

    enum ControlId : int {
        cmdOK = IDOK,
        picIcon = 1001,
        lblTitle = 1002,
        lblVersion = 1003,
        lblDescription = 1004,
    };

    AboutWindow() = default;
    ~AboutWindow();

    // Creates the window, hidden, centred over its owner.
    bool create(HWND owner);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onPaint();

    void createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, RECT place,
                       int controlId);

    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    winkit::GdiObject<HFONT> font_;
    winkit::GdiObject<HFONT> titleFont_;
};

} // namespace pulvane::win
