#include "about_window.hpp"

#include "product_title.hpp"
#include "song_font.hpp"
#include "winkit/child_control.hpp"

#include "winkit/program_version.hpp"

namespace pulvane::win {
namespace {

using winkit::placeOf;

constexpr int kClientWidth = 382;
constexpr int kClientHeight = 237;
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME;

} // namespace

AboutWindow::~AboutWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool AboutWindow::create(HWND owner) {
    dpi_ = readScreenDpi();
    return createWindowForClient(L"关于软件", kWindowStyle, kWindowExStyle,
                                 SIZE{kClientWidth, kClientHeight}, dpi_, Placement::OwnerMiddle,
                                 owner);
}

LRESULT AboutWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_PAINT:
        return onPaint();
    case WM_COMMAND:
        // OK, and Enter and Esc through the dialog keys.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(hwnd_);
        }
        return 0;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT AboutWindow::onCreate() {
    font_.reset(createSongFont(dpi_));
    LOGFONTW title{};
    GetObjectW(font_.get(), sizeof(title), &title);
    title.lfHeight = title.lfHeight * 2;
    title.lfWeight = FW_BOLD;
    titleFont_.reset(CreateFontIndirectW(&title));

    createControl(L"STATIC", nullptr, SS_ICON, placeOf(16, 16, 32, 32), picIcon);
    SendDlgItemMessageW(
        hwnd_, picIcon, STM_SETICON,
        reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))), 0);
    createControl(L"STATIC", kProductTitle, SS_LEFT | SS_NOPREFIX, placeOf(70, 16, 259, 32),
                  lblTitle);
    SendDlgItemMessageW(hwnd_, lblTitle, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
    const std::wstring version = L"Version " + winkit::readProgramVersion();
    createControl(L"STATIC", version.c_str(), SS_LEFT | SS_NOPREFIX, placeOf(72, 52, 259, 15),
                  lblVersion);
    createControl(L"STATIC",
                  L"计算HTD同步带轮齿槽的刀具中心轨迹，预览并生成分层铣削的G代码（含中心内孔）。",
                  SS_LEFT | SS_NOPREFIX, placeOf(70, 75, 259, 78), lblDescription);
    createControl(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, placeOf(283, 175, 84, 23),
                  cmdOK);
    SetFocus(GetDlgItem(hwnd_, cmdOK));
    return 0;
}

void AboutWindow::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style,
                                RECT place, int controlId) {
    winkit::createChildControl(hwnd_, {windowClass, text, style, 0, place, controlId}, dpi_,
                               font_.get());
}

// The etched separator: a grey line with a white one just below it.
LRESULT AboutWindow::onPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    const auto line = [this, dc](COLORREF colour, int left, int y, int right) {
        const HPEN pen = CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, scaleToDpi(left, dpi_), scaleToDpi(y, dpi_), nullptr);
        LineTo(dc, scaleToDpi(right, dpi_), scaleToDpi(y, dpi_));
        SelectObject(dc, previous);
        DeleteObject(pen);
    };
    line(RGB(128, 128, 128), 6, 163, 377);
    line(RGB(255, 255, 255), 7, 164, 377);
    EndPaint(hwnd_, &paint);
    return 0;
}

} // namespace pulvane::win
