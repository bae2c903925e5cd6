// The main window's controls: their classes, texts and places at 96 dots per inch.
#include "main_window.hpp"

#include "job_field_controls.hpp"
#include "song_font.hpp"
#include "winkit/child_control.hpp"
#include "winkit/wide_text.hpp"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

namespace pulvane::win {
namespace {

struct Frame {
    int left, top;
};
constexpr Frame kWindow{0, 0};
constexpr Frame kTeethFrame{8, 8};    // Frame1 "带轮轮齿"
constexpr Frame kToolFrame{8, 80};    // Frame2 "刀具参数"
constexpr Frame kOtherFrame{344, 80}; // Frame3 "其 它："

enum class Kind { Label, Field, ReadOnlyField, List, CheckBox, Slider, Button, DisabledButton };

// One control; places inside a frame are relative to the frame. A job field starts out with its
// default, not with the text here.
struct ControlPlace {
    int id;
    Kind kind;
    const wchar_t* text;
    Frame frame;
    int left, top, width, height;
};

constexpr int kLabelHeight = 17;
constexpr int kFieldHeight = 19;
constexpr int kUnitWidth = 24;
// Room for a caption a little wider than the gap before its field (unit labels need none).
constexpr int kCaptionOverhang = 16;

// The keyboard focus moves through the tab stops in this order (after the preview).
constexpr std::array<ControlPlace, 17> kTabStops{{
    {MainWindow::mxValue, Kind::List, L"", kTeethFrame, 56, 24, 105, 21},
    {MainWindow::csValue, Kind::Field, L"", kTeethFrame, 216, 24, 65, kFieldHeight},
    {MainWindow::ckValue, Kind::Field, L"", kTeethFrame, 656, 24, 57, kFieldHeight},
    {MainWindow::drValue, Kind::Field, L"", kToolFrame, 56, 24, 57, kFieldHeight},
    {MainWindow::zxkrValue, Kind::Field, L"", kOtherFrame, 96, 24, 49, kFieldHeight},
    {MainWindow::sfjjgValue, Kind::CheckBox, L"", kOtherFrame, 288, 24, 17, 17},
    {MainWindow::cjgylValue, Kind::Field, L"", kOtherFrame, 384, 24, 41, kFieldHeight},
    {MainWindow::wyrValue, Kind::ReadOnlyField, L"", kTeethFrame, 352, 24, 57, kFieldHeight},
    {MainWindow::Command2, Kind::DisabledButton, L"生成G代码", kWindow, 720, 144, 89, 33},
    {MainWindow::Command1, Kind::Button, L"生成刀具路径", kWindow, 600, 144, 89, 33},
    {MainWindow::fcsValue, Kind::Field, L"", kToolFrame, 224, 24, 49, kFieldHeight},
    {MainWindow::jgfValue, Kind::Field, L"", kToolFrame, 56, 48, 57, kFieldHeight},
    {MainWindow::zjgfValue, Kind::Field, L"", kToolFrame, 224, 48, 57, kFieldHeight},
    {MainWindow::jgwValue, Kind::Field, L"", kToolFrame, 80, 72, 57, kFieldHeight},
    {MainWindow::aqhValue, Kind::Field, L"", kToolFrame, 224, 72, 57, kFieldHeight},
    {MainWindow::ccrValue, Kind::ReadOnlyField, L"", kTeethFrame, 520, 24, 57, kFieldHeight},
    {MainWindow::HScroll1, Kind::Slider, L"", kWindow, 432, 152, 137, 17},
}};

constexpr int label(int n) {
    return MainWindow::FirstLabel + n;
}

// Caption labels reach up to their field; unit labels hold "mm".
constexpr std::array<ControlPlace, 25> kLabels{{
    {label(1), Kind::Label, L"槽 型：", kTeethFrame, 8, 24, 48, kLabelHeight},
    {label(2), Kind::Label, L"齿 数：", kTeethFrame, 168, 24, 48, kLabelHeight},
    {label(14), Kind::Label, L"外圆直径：", kTeethFrame, 288, 24, 64, kLabelHeight},
    {label(15), Kind::Label, L"mm", kTeethFrame, 416, 24, kUnitWidth, kLabelHeight},
    {label(23), Kind::Label, L"齿槽弧直径：", kTeethFrame, 448, 24, 72, kLabelHeight},
    {label(22), Kind::Label, L"mm", kTeethFrame, 584, 24, kUnitWidth, kLabelHeight},
    {label(5), Kind::Label, L"齿 宽：", kTeethFrame, 616, 24, 40, kLabelHeight},
    {label(6), Kind::Label, L"mm", kTeethFrame, 720, 24, kUnitWidth, kLabelHeight},
    {label(7), Kind::Label, L"刃 径Φ：", kToolFrame, 8, 24, 48, kLabelHeight},
    {label(8), Kind::Label, L"mm", kToolFrame, 120, 24, kUnitWidth, kLabelHeight},
    {label(16), Kind::Label, L"分层深度：", kToolFrame, 152, 24, 72, kLabelHeight},
    {label(17), Kind::Label, L"mm", kToolFrame, 280, 24, kUnitWidth, kLabelHeight},
    {label(19), Kind::Label, L"进给率：", kToolFrame, 8, 48, 48, kLabelHeight},
    {label(18), Kind::Label, L"Z轴进给率：", kToolFrame, 152, 48, 72, kLabelHeight},
    {label(20), Kind::Label, L"进给下刀位：", kToolFrame, 8, 72, 72, kLabelHeight},
    {label(21), Kind::Label, L"安全高度：", kToolFrame, 152, 72, 72, kLabelHeight},
    {label(9), Kind::Label, L"内孔孔径Φ：", kOtherFrame, 16, 24, 80, kLabelHeight},
    {label(10), Kind::Label, L"mm", kOtherFrame, 152, 24, kUnitWidth, kLabelHeight},
    {label(11), Kind::Label, L"带轮轮齿精加工：", kOtherFrame, 184, 24, 104, kLabelHeight},
    {label(12), Kind::Label, L"粗加工余量：", kOtherFrame, 312, 24, 72, kLabelHeight},
    {label(13), Kind::Label, L"mm", kOtherFrame, 432, 24, kUnitWidth, kLabelHeight},
    {label(25), Kind::Label, L"动画速度调节：", kWindow, 344, 152, 88, kLabelHeight},
    {MainWindow::Frame1, Kind::Label, L"带轮轮齿", kWindow, 8, 8, 801, 57},
    {MainWindow::Frame2, Kind::Label, L"刀具参数", kWindow, 8, 80, 321, 97},
    {MainWindow::Frame3, Kind::Label, L"其 它：", kWindow, 344, 80, 465, 57},
}};

bool isFrame(int id) {
    return id == MainWindow::Frame1 || id == MainWindow::Frame2 || id == MainWindow::Frame3;
}

struct ClassAndStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

ClassAndStyle classAndStyleOf(const ControlPlace& c) {
    constexpr DWORD tab = WS_TABSTOP;
    switch (c.kind) {
    case Kind::Label:
        // A caption may run on under its field, which stays on top.
        return isFrame(c.id)
                   ? ClassAndStyle{L"BUTTON", BS_GROUPBOX, 0}
                   : ClassAndStyle{L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_CLIPSIBLINGS, 0};
    case Kind::Field:
        return {L"EDIT", tab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::ReadOnlyField:
        return {L"EDIT", tab | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE};
    case Kind::List:
        return {L"COMBOBOX", tab | CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case Kind::CheckBox:
        return {L"BUTTON", tab | BS_AUTOCHECKBOX, 0};
    case Kind::Slider:
        return {TRACKBAR_CLASSW, tab | TBS_HORZ | TBS_BOTTOM, 0};
    case Kind::Button:
        return {L"BUTTON", tab | BS_PUSHBUTTON, 0};
    case Kind::DisabledButton:
        return {L"BUTTON", tab | BS_PUSHBUTTON | WS_DISABLED, 0};
    }
    return {L"STATIC", 0, 0};
}

// A drop-down list's window also covers its opened list.
constexpr int kOpenListHeight = 160;

} // namespace

void MainWindow::createControls() {
    preview_.create(hwnd_, draw, RECT{0, 184, 825, 713}, dpi_, font_.get());
    const JobFields defaults;
    for (const ControlPlace& c : kTabStops) {
        const ClassAndStyle cs = classAndStyleOf(c);
        const int height = c.kind == Kind::List ? kOpenListHeight : c.height;
        const auto field = std::ranges::find(kJobFieldControls, c.id, &JobFieldControl::id);
        const std::wstring text =
            field == kJobFieldControls.end() ? c.text : winkit::widenUtf8(defaults.*field->text);
        createControl(cs.windowClass, text.c_str(), cs.style, cs.exStyle,
                      RECT{c.frame.left + c.left, c.frame.top + c.top,
                           c.frame.left + c.left + c.width, c.frame.top + c.top + height},
                      c.id);
    }
    for (const ControlPlace& c : kLabels) {
        const ClassAndStyle cs = classAndStyleOf(c);
        const bool caption = !isFrame(c.id) && c.width != kUnitWidth;
        const int width = caption ? c.width + kCaptionOverhang : c.width;
        createControl(cs.windowClass, c.text, cs.style, cs.exStyle,
                      RECT{c.frame.left + c.left, c.frame.top + c.top,
                           c.frame.left + c.left + width, c.frame.top + c.top + c.height},
                      c.id);
    }
    const HWND slider = GetDlgItem(hwnd_, HScroll1);
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 6));
    SendMessageW(slider, TBM_SETPOS, TRUE, defaultAnimationSpeed);
    EnableWindow(GetDlgItem(hwnd_, cjgylValue), FALSE);
}

HWND MainWindow::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style,
                               DWORD exStyle, RECT place, int controlId) {
    return winkit::createChildControl(hwnd_, {windowClass, text, style, exStyle, place, controlId},
                                      dpi_, font_.get());
}

HMENU MainWindow::createMenuBar() const {
    const HMENU bar = CreateMenu();
    const HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, helpme, L"操作说明");
    AppendMenuW(help, MF_STRING, aboutme, L"关于软件");
    AppendMenuW(bar, MF_STRING, exitCommand, L"退 出");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮 助");
    return bar;
}

} // namespace pulvane::win
