#pragma once

#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"

#include <filesystem>

namespace glyphmill::win {

// The working window: one character in, its engraving G-code out to output.nc and to the display.
//
// Control IDs, stable for automation and assistive tools:
//   1001 Frame1   group box "汉字输入"
//   1002 Label2   static "请输入一个汉字"
//   1003 Text1    one-line edit, the character
//   1004 Command1 button "生成G代码"
//   1005 Command2 button "退出"
//   1006 Frame2   group box "G代码显示"
//   1007 Text2    multi-line edit with vertical scroll bar, the G-code display
class MainWindow : public winkit::BaseWindow<MainWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"GlyphmillMainWindow";

    enum ControlId : int {
        Frame1 = 1001,
        Label2 = 1002,
        Text1 = 1003,
        Command1 = 1004,
        Command2 = 1005,
        Frame2 = 1006,
        Text2 = 1007,
    };

    explicit MainWindow(std::filesystem::path programFolder);
    ~MainWindow();

    // Creates the window hidden, at the place the system chooses.
    bool create();
    void show(int showCommand);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onCommand(int controlId, int notification);
    LRESULT onDestroy();

    void createControls();
    void generateCode();
    void confirmExit();
    void showNotice(const wchar_t* text);

    std::filesystem::path programFolder_;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    winkit::GdiObject<HFONT> textFont_;
    winkit::GdiObject<HFONT> characterFont_;
};

} // namespace glyphmill::win
