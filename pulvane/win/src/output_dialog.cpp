#include "output_dialog.hpp"

#include "song_font.hpp"
#include "winkit/child_control.hpp"

#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/output_failure.hpp"
#include "winkit/message_pump.hpp"
#include "winkit/wide_text.hpp"

#include <commdlg.h>

#include <array>
#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

namespace pulvane::win {
namespace {

using winkit::placeOf;

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 134;
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME;
constexpr COLORREF kLabelBackground = RGB(224, 224, 224);

// The status line is refreshed, and pending events run, at most this often: a person reads no
// faster, and the largest jobs write hundreds of thousands of shown lines.
constexpr std::chrono::milliseconds kStatusInterval{20};

constexpr std::array<winkit::ChildControl, 8> kControls{{
    {L"BUTTON", L"浏览文件夹", WS_TABSTOP | BS_PUSHBUTTON, 0, placeOf(16, 14, 89, 28),
     OutputDialog::Command1},
    {L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, placeOf(112, 14, 313, 27),
     OutputDialog::ncFile},
    {L"BUTTON", L"确  定", WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, 0, placeOf(16, 56, 97, 33),
     OutputDialog::Command2},
    {L"BUTTON", L"关 闭", WS_TABSTOP | BS_PUSHBUTTON, 0, placeOf(144, 56, 89, 33),
     OutputDialog::Command3},
    {L"STATIC", L"内孔G代码：", SS_LEFT | SS_NOPREFIX, 0, placeOf(312, 56, 73, 17),
     OutputDialog::Label1},
    {L"BUTTON", L"", WS_TABSTOP | BS_AUTOCHECKBOX, 0, placeOf(392, 48, 25, 33),
     OutputDialog::lksfValue},
    {L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, placeOf(0, 96, 113, 17), OutputDialog::ts},
    {L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, placeOf(0, 112, 441, 13), OutputDialog::gstaitc},
}};

// The save dialog's types after the G-code ones: the run's drawing and body, which the chosen
// path's extension selects, so that a typed name with its own extension is written as it says.
constexpr std::wstring_view kGeometryTypes[][2] = {
    {L"DXF 图纸 (*.dxf)", L"*.dxf"},
    {L"STL 模型 (*.stl)", L"*.stl"},
};

std::wstring trimBlanks(const std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The save dialog's file types: the original "G代码(*.nc)" first, then one a dialect, in the
// order of the table (the type chosen is the program's dialect), then the drawing and the body.
// Each type ends with a NUL, the list with another.
std::wstring composeFileTypes() {
    std::wstring types;
    for (const support::GcodeDialect& dialect : support::gcodeDialects()) {
        const std::wstring pattern = L"*." + winkit::widenUtf8(dialect.extension);
        types += dialect.original ? L"G代码(*.nc)" : winkit::widenUtf8(dialect.fileType);
        types += L'\0' + pattern + L'\0';
    }
    for (const auto& [caption, pattern] : kGeometryTypes) {
        types.append(caption).push_back(L'\0');
        types.append(pattern).push_back(L'\0');
    }
    return types;
}

} // namespace

OutputDialog::OutputDialog(const PulleyParameters& job, const ToolPaths& paths)
    : job_(job), paths_(paths), contours_{paths.roughingPath, paths.finishingPath} {}

OutputDialog::~OutputDialog() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool OutputDialog::create(HWND owner) {
    dpi_ = readScreenDpi();
    return createWindowForClient(L"G代码处理", kWindowStyle, kWindowExStyle,
                                 SIZE{kClientWidth, kClientHeight}, dpi_, Placement::ScreenMiddle,
                                 owner);
}

LRESULT OutputDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
        if (const LRESULT brush =
                onControlColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
            return brush;
        }
        return defaultHandling(message, wParam, lParam);
    case WM_CLOSE:
        requestClose();
        return 0;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT OutputDialog::onCreate() {
    font_.reset(createSongFont(dpi_));
    labelBrush_.reset(CreateSolidBrush(kLabelBackground));
    statusBrush_.reset(CreateSolidBrush(RGB(0, 0, 0)));
    createControls();
    SendMessageW(GetDlgItem(hwnd_, lksfValue), BM_SETCHECK, BST_CHECKED, 0);
    return 0;
}

void OutputDialog::createControls() {
    for (const winkit::ChildControl& c : kControls) {
        winkit::createChildControl(hwnd_, c, dpi_, font_.get());
    }
}

LRESULT OutputDialog::onCommand(int id, int notification) {
    if (notification != BN_CLICKED) {
        return 0;
    }
    switch (id) {
    case Command1:
        browse();
        break;
    case Command2:
        writeFile();
        break;
    case Command3:
        askAndClose();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OutputDialog::onControlColour(HWND control, HDC dc) {
    switch (GetDlgCtrlID(control)) {
    case Label1:
        SetBkColor(dc, kLabelBackground);
        return reinterpret_cast<LRESULT>(labelBrush_.get());
    case gstaitc:
        SetTextColor(dc, RGB(255, 255, 0));
        SetBkColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(statusBrush_.get());
    default:
        return 0;
    }
}

// The system's save dialog; a chosen path enables "确  定", unless a run is still writing, and the
// chosen file type sets the dialect. A name typed without extension gets the type's (".nc" for the
// original type), which controllers' file pickers look for; choosing an existing file asks the
// system's question before it is replaced.
void OutputDialog::browse() {
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring initialName = L"ay";
    std::copy(initialName.begin(), initialName.end(), path.begin());
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = hwnd_;
    const std::wstring fileTypes = composeFileTypes();
    request.lpstrFilter = fileTypes.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.lpstrTitle = L"生成G代码文件";
    request.lpstrDefExt = L"nc";
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&request)) {
        return;
    }
    SetDlgItemTextW(hwnd_, ncFile, path.data());
    // The G-code types come first, one a dialect in the table's order; a type after them is none.
    const auto dialects = support::gcodeDialects();
    const std::size_t type = request.nFilterIndex;
    dialect_ =
        type >= 1 && type <= dialects.size() ? &dialects[type - 1] : &support::classicDialect();
    if (!running_) {
        EnableWindow(GetDlgItem(hwnd_, Command2), TRUE);
    }
}

// "确  定": the G-code file, or the run's drawing or body when the path names one.
void OutputDialog::writeFile() {
    if (running_) {
        return;
    }
    const std::filesystem::path target(
        trimBlanks(winkit::readWindowText(GetDlgItem(hwnd_, ncFile))));
    SetDlgItemTextW(hwnd_, ts, winkit::widenUtf8(messages::processingStatus).c_str());
    EnableWindow(GetDlgItem(hwnd_, Command2), FALSE);
    running_ = true;
    stopRequested_ = false;
    lastLine_.clear();
    const bool includeBore =
        SendMessageW(GetDlgItem(hwnd_, lksfValue), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (const auto kind = findGeometryKind(target)) {
        writeGeometry(target, *kind, includeBore);
    } else {
        writeCode(target, includeBore);
    }
}

// The header, the bore if ticked, the roughing contour if finishing, the finishing contour. A
// target that cannot be written is refused before the first line; the file takes the chosen
// path's place only when complete.
void OutputDialog::writeCode(const std::filesystem::path& target, bool includeBore) {
    try {
        writeJobFile(
            target, [this](std::string_view line) { return showLine(line); }, job_, includeBore,
            contours_, *dialect_);
        finishRun();
        reportFinished();
    } catch (const WritingStopped&) {
        finishRun();
    } catch (const JobRefused& refusal) {
        finishRun();
        showMessage(refusal.what(), MB_ICONEXCLAMATION);
    } catch (const std::exception& failure) {
        finishRun();
        showMessage(describeOutputFailure(failure), MB_ICONEXCLAMATION);
    }
}

// The drawing or body is made whole in memory and then takes the path's place, as a G-code file
// does; it is refused as the command line refuses it.
void OutputDialog::writeGeometry(const std::filesystem::path& target, GeometryKind kind,
                                 bool includeBore) {
    try {
        writeGeometryFile(target, kind, paths_, job_, includeBore);
        finishRun();
        reportFinished();
    } catch (const JobRefused& refusal) {
        finishRun();
        showMessage(refusal.what(), MB_ICONEXCLAMATION);
    } catch (const std::exception& failure) {
        finishRun();
        showMessage(describeOutputFailure(failure), MB_ICONEXCLAMATION);
    }
}

// The status and the message of a complete run; a pulley with fewer teeth than its belt's
// standard lists says so in both.
void OutputDialog::reportFinished() {
    const std::string& warning = paths_.toothCountWarning;
    SetDlgItemTextW(
        hwnd_, ts,
        winkit::widenUtf8(warning.empty() ? std::string(messages::finishedStatus) : warning)
            .c_str());
    showMessage(warning.empty() ? std::string(messages::finishedMessage)
                                : std::string(messages::finishedMessage) + "\n" + warning,
                MB_ICONINFORMATION);
}

// A run that was asked to stop by a close ends with the dialog.
void OutputDialog::finishRun() {
    running_ = false;
    SetDlgItemTextW(hwnd_, gstaitc, winkit::widenUtf8(lastLine_).c_str());
    if (closeAfterRun_) {
        DestroyWindow(hwnd_);
        return;
    }
    EnableWindow(GetDlgItem(hwnd_, Command2), TRUE);
}

Progress OutputDialog::showLine(std::string_view line) {
    if (stopRequested_) {
        return Progress::Stop;
    }
    lastLine_.assign(line);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ >= kStatusInterval) {
        lastShown_ = now;
        SetDlgItemTextW(hwnd_, gstaitc, winkit::widenUtf8(line).c_str());
        if (!winkit::pumpPendingMessages(hwnd_)) {
            requestClose();
        }
    }
    return stopRequested_ ? Progress::Stop : Progress::Continue;
}

// "关 闭": during a run, asks first.
void OutputDialog::askAndClose() {
    const bool processing =
        winkit::readWindowTextUtf8(GetDlgItem(hwnd_, ts)) == messages::processingStatus &&
        !IsWindowEnabled(GetDlgItem(hwnd_, Command2));
    if (processing) {
        const int answer =
            MessageBoxW(hwnd_, winkit::widenUtf8(messages::quitWhileProcessing).c_str(),
                        winkit::widenUtf8(messages::noticeTitle).c_str(), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    requestClose();
}

// A run in progress stops at its next line, leaving any earlier file at the path as it was.
void OutputDialog::requestClose() {
    if (running_) {
        stopRequested_ = true;
        closeAfterRun_ = true;
        return;
    }
    DestroyWindow(hwnd_);
}

void OutputDialog::showMessage(std::string_view text, UINT style) {
    MessageBoxW(hwnd_, winkit::widenUtf8(text).c_str(),
                winkit::widenUtf8(messages::noticeTitle).c_str(), MB_OK | style);
}

} // namespace pulvane::win
