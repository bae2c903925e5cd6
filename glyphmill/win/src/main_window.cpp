#include "main_window.hpp"

#include "winkit/child_control.hpp"
#include "winkit/dpi_scaling.hpp"
#include "winkit/song_font.hpp"
#include "winkit/wide_text.hpp"

#include "glyphmill/file_names.hpp"
#include "glyphmill/generate_command.hpp"
#include "glyphmill/messages.hpp"

#include <array>
#include <exception>
#include <string>
#include <utility>

namespace glyphmill::win {
namespace {

using winkit::placeOf;
using winkit::readWindowText;
using winkit::scaleToDpi;
using winkit::toUtf32;
using winkit::widenGbk;
using winkit::widenUtf8;

constexpr wchar_t kProductTitle[] = L"glyphmill";
constexpr int kClientWidth = 710;
constexpr int kClientHeight = 444;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Font sizes in hundredths of a point.
constexpr int kTextPoints = 1425;
constexpr int kCharacterPoints = 5025;

// Places at 96 dots per inch, in the window's client area. Children of a frame sit at the frame's
// place plus their own offset inside it.
constexpr RECT inFrame(RECT frame, int left, int top, int width, int height) {
    return placeOf(frame.left + left, frame.top + top, width, height);
}
constexpr RECT kFrame1 = placeOf(40, 24, 169, 177);
constexpr RECT kLabel2 = inFrame(kFrame1, 8, 32, 145, 41);
constexpr RECT kText1 = inFrame(kFrame1, 32, 80, 89, 73);
constexpr RECT kCommand1 = placeOf(64, 232, 121, 73);
constexpr RECT kCommand2 = placeOf(64, 328, 121, 73);
constexpr RECT kFrame2 = placeOf(280, 24, 369, 393);
constexpr RECT kText2 = inFrame(kFrame2, 16, 32, 337, 345);

// The window's controls in their tab order; the character's box takes the large font.
constexpr std::array<winkit::ChildControl, 7> kControls{{
    {L"BUTTON", L"汉字输入", BS_GROUPBOX, 0, kFrame1, MainWindow::Frame1},
    {L"BUTTON", L"G代码显示", BS_GROUPBOX, 0, kFrame2, MainWindow::Frame2},
    {L"STATIC", L"请输入一个汉字", SS_LEFT, 0, kLabel2, MainWindow::Label2},
    {L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kText1, MainWindow::Text1},
    {L"BUTTON", L"生成G代码", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0, kCommand1,
     MainWindow::Command1},
    {L"BUTTON", L"退出", WS_TABSTOP | BS_PUSHBUTTON, 0, kCommand2, MainWindow::Command2},
    {L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
     WS_EX_CLIENTEDGE, kText2, MainWindow::Text2},
}};

} // namespace

MainWindow::MainWindow(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

MainWindow::~MainWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool MainWindow::create() {
    dpi_ = winkit::readScreenDpi();
    return createWindowForClient(kProductTitle, kWindowStyle, 0, SIZE{kClientWidth, kClientHeight},
                                 dpi_, Placement::SystemChosen);
}

void MainWindow::show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
        return onDestroy();
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT MainWindow::onCreate() {
    textFont_.reset(winkit::createSongFont(kTextPoints, dpi_));
    characterFont_.reset(winkit::createSongFont(kCharacterPoints, dpi_));
    createControls();
    SetDlgItemTextW(hwnd_, Text2, L"");
    SetDlgItemTextW(hwnd_, Text1, L"");
    return 0;
}

LRESULT MainWindow::onCommand(int controlId, int notification) {
    if (notification != BN_CLICKED) {
        return 0;
    }
    if (controlId == Command1) {
        generateCode();
    } else if (controlId == Command2) {
        confirmExit();
    }
    return 0;
}

LRESULT MainWindow::onDestroy() {
    PostQuitMessage(0);
    return 0;
}

void MainWindow::createControls() {
    for (const winkit::ChildControl& c : kControls) {
        winkit::createChildControl(hwnd_, c, dpi_,
                                   c.id == Text1 ? characterFont_.get() : textFont_.get());
    }
}

// A failure (unreadable font, unwritable output, too many
// points, overflow) is reported and the window stays, with the display and output.nc untouched.
void MainWindow::generateCode() {
    const std::u32string typed = toUtf32(readWindowText(GetDlgItem(hwnd_, Text1)));
    GenerateResult result;
    try {
        result = generateEngraving(typed, programFolder_ / kFontFileName,
                                   programFolder_ / kOutputFileName);
    } catch (const std::exception& failure) {
        result.outcome = GenerateOutcome::Failed;
        result.message = failure.what();
    }
    if (result.outcome != GenerateOutcome::Failed) {
        SetDlgItemTextW(hwnd_, Text2, widenGbk(result.programText).c_str());
    }
    showNotice(widenUtf8(result.message).c_str());
}

void MainWindow::confirmExit() {
    const std::wstring question = widenUtf8(messages::kConfirmExit);
    const std::wstring title = widenUtf8(messages::kTitle);
    if (MessageBoxW(hwnd_, question.c_str(), title.c_str(), MB_OKCANCEL) == IDOK) {
        DestroyWindow(hwnd_);
    }
}

void MainWindow::showNotice(const wchar_t* text) {
    MessageBoxW(hwnd_, text, widenUtf8(messages::kTitle).c_str(), MB_OK);
}

} // namespace glyphmill::win
