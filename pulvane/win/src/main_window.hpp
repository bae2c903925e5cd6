#pragma once

#include "preview_window.hpp"

#include "pulvane/job_fields.hpp"
#include "pulvane/preview_geometry.hpp"
#include "pulvane/tool_path_run.hpp"
#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"

#include <cstdint>
#include <string>

namespace pulvane::win {

// The working window: the job fields, the animation-speed slider, the two commands and the
// preview; the output dialog and the about and help windows open from it, modally.
//
// Control IDs, stable for automation and assistive tools (frames and labels are named as in the
// window's design, fields by the job value they hold):
//   1001 Frame1 "带轮轮齿"  1002 Frame2 "刀具参数"  1003 Frame3 "其 它："
//   1100 + n   LabelN, the caption and unit labels (Label1 "槽 型：" is 1101, Label25 1125)
//   1201 mxValue    drop-down list, groove type       1202 csValue    tooth count
//   1203 wyrValue   outside diameter, read-only      1204 ccrValue   groove arc diameter, read-only
//   1205 ckValue    tooth width                      1206 drValue    cutter diameter
//   1207 fcsValue   layer depth                      1208 jgfValue   feed rate
//   1209 zjgfValue  Z-axis feed rate                 1210 jgwValue   feed plunge position
//   1211 aqhValue   safe height                      1212 zxkrValue  bore diameter
//   1213 sfjjgValue check box, finish the teeth      1214 cjgylValue roughing allowance
//   1215 HScroll1   trackbar 0 to 6, animation speed
//   1301 Command1 "生成刀具路径"   1302 Command2 "生成G代码"
//   1400 draw, the preview (its children: see PreviewWindow)
// Menu commands: 2001 exit "退 出", 2002 helpme "操作说明", 2003 aboutme "关于软件" (under "帮
// 助").
class MainWindow : public winkit::BaseWindow<MainWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"PulvaneMainWindow";

    enum ControlId : int {
        Frame1 = 1001,
        Frame2 = 1002,
        Frame3 = 1003,
        FirstLabel = 1100,
        mxValue = 1201,
        csValue = 1202,
        wyrValue = 1203,
        ccrValue = 1204,
        ckValue = 1205,
        drValue = 1206,
        fcsValue = 1207,
        jgfValue = 1208,
        zjgfValue = 1209,
        jgwValue = 1210,
        aqhValue = 1211,
        zxkrValue = 1212,
        sfjjgValue = 1213,
        cjgylValue = 1214,
        HScroll1 = 1215,
        Command1 = 1301,
        Command2 = 1302,
        draw = 1400,
    };
    enum MenuCommand : int { exitCommand = 2001, helpme = 2002, aboutme = 2003 };

    MainWindow() = default;
    ~MainWindow();

    bool create();
    void show(int showCommand);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onCommand(int id, int notification);
    LRESULT onSlider();
    LRESULT onControlColour(HWND control, HDC dc);
    LRESULT onClose();
    LRESULT onDestroy();

    void createControls();
    HWND createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle,
                       RECT place, int controlId);
    HMENU createMenuBar() const;
    void loadFields();

    void refreshOutsideDiameter();
    void refreshDisplays();
    void followFinishingBox();
    void runToolPath();
    void reportRunOutcome(RunOutcome outcome);
    void openOutputDialog();
    void openHelpWindow();
    void openAboutWindow();
    void exitProgram();

    JobFields readFields() const;
    std::wstring fieldText(int controlId) const;
    void setFieldText(int controlId, const std::string& utf8);
    void enableControl(int controlId, bool enabled);
    void showMessage(std::string_view text, std::string_view title, UINT icon);

    friend class PreviewRun;

    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    winkit::GdiObject<HFONT> font_;
    winkit::GdiObject<HBRUSH> readOnlyBrush_;
    PreviewWindow preview_;
    // StepsPerYield: read by every pass at every segment.
    std::int32_t stepsPerYield_ = computeStepsPerYield(defaultAnimationSpeed);
    // RoughingPath and FinishingPath live here, with the other lists of the last run.
    ToolPaths paths_;
    bool running_ = false;
    bool exitRequested_ = false;
};

} // namespace pulvane::win
