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

// The save dialog's types; the chosen path's extension decides what is written, so a typed
// name with its own extension is written as it says.
struct SaveType {
    std::wstring_view caption;
    std::wstring_view pattern;
};
constexpr SaveType kSaveTypes[] = {
    {L"G代码(*.nc)", L"*.nc"},
    {L"DXF 图纸 (*.dxf)", L"*.dxf"},
    {L"STL 模型 (*.stl)", L"*.stl"},
};

// The filter of the save dialog: caption and pattern of each type, each ended by a null, and
// one more null at the end.
std::wstring composeSaveFilter() {
    std::wstring filter;
    for (const SaveType& type : kSaveTypes) {
        filter.append(type.caption).push_back(L'\0');
        filter.append(type.pattern).push_back(L'\0');
    }
    return filter;
}

std::wstring trimBlanks(const std::wstring& text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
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
    RECT frame{0, 0, scaleToDpi(kClientWidth, dpi_), scaleToDpi(kClientHeight, dpi_)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT origin{(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                       (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
    return createWindow(L"G代码处理", kWindowStyle, kWindowExStyle, origin, size, owner);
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
    case WM_DESTROY:
        return onDestroy();
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT OutputDialog::onCreate() {
    font_ = createSongFont(dpi_);
    labelBrush_ = CreateSolidBrush(kLabelBackground);
    statusBrush_ = CreateSolidBrush(RGB(0, 0, 0));
    createControls();
    SendMessageW(GetDlgItem(hwnd_, lksfValue), BM_SETCHECK, BST_CHECKED, 0);
    return 0;
}

void OutputDialog::createControls() {
    for (const winkit::ChildControl& c : kControls) {
        winkit::createChildControl(hwnd_, c, dpi_, font_);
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
        return reinterpret_cast<LRESULT>(labelBrush_);
    case gstaitc:
        SetTextColor(dc, RGB(255, 255, 0));
        SetBkColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(statusBrush_);
    default:
        return 0;
    }
}

LRESULT OutputDialog::onDestroy() {
    DeleteObject(font_);
    DeleteObject(labelBrush_);
    DeleteObject(statusBrush_);
    font_ = nullptr;
    labelBrush_ = nullptr;
    statusBrush_ = nullptr;
    return 0;
}

// The system's save dialog; a chosen path enables "确  定", unless a run is still writing. A name
// typed without extension gets ".nc", which controllers' file pickers look for (or the chosen
// type's, where the system's dialog gives it); choosing an existing file asks the system's
// question before it is replaced.
void OutputDialog::browse() {
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring initialName = L"ay";
    std::copy(initialName.begin(), initialName.end(), path.begin());
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = hwnd_;
    const std::wstring filter = composeSaveFilter();
    request.lpstrFilter = filter.c_str();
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
            contours_);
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
