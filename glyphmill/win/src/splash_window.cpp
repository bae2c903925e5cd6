#include "splash_window.hpp"

#include "splash_picture.hpp"

#include "support/rounding.hpp"

#include <utility>

namespace glyphmill::win {
namespace {

constexpr int kClientWidth = 497;
constexpr int kClientHeight = 427;
constexpr RECT kProgressBarPlace{112, 336, 112 + 241, 336 + 25};

constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressInterval = 50;
constexpr UINT_PTR kHandOverTimer = 2;
constexpr UINT kHandOverDelay = 4000;

// The colour the bar's blocks are lit in, handed over with every step.
constexpr std::int32_t kBlockColor = 2300;

} // namespace

SplashWindow::SplashWindow(std::function<void()> handOver) : handOver_(std::move(handOver)) {}

SplashWindow::~SplashWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool SplashWindow::create() {
    const POINT origin{(GetSystemMetrics(SM_CXSCREEN) - kClientWidth) / 2,
                       (GetSystemMetrics(SM_CYSCREEN) - kClientHeight) / 2};
    return createWindow(L"glyphmill", WS_POPUP | WS_VISIBLE, 0, origin,
                        SIZE{kClientWidth, kClientHeight});
}

LRESULT SplashWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_PAINT:
        return onPaint();
    case WM_TIMER:
        return onTimer(wParam);
    case WM_DESTROY:
        return onDestroy();
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT SplashWindow::onCreate() {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    drawSplashPicture(picture_);
    progressBar_.create(hwnd_, XpProgressBar1, kProgressBarPlace);
    SetTimer(hwnd_, kProgressTimer, kProgressInterval, nullptr);
    SetTimer(hwnd_, kHandOverTimer, kHandOverDelay, nullptr);
    return 0;
}

LRESULT SplashWindow::onPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    BitBlt(dc, 0, 0, picture_.width(), picture_.height(), picture_.dc(), 0, 0, SRCCOPY);
    EndPaint(hwnd_, &paint);
    return 0;
}

LRESULT SplashWindow::onTimer(UINT_PTR timer) {
    if (timer == kProgressTimer) {
        advanceProgress();
    } else if (timer == kHandOverTimer) {
        handOverToMainWindow();
    }
    return 0;
}

// Closed before its time (Alt+F4), the splash still hands over: the program lives on in the
// main window.
LRESULT SplashWindow::onDestroy() {
    KillTimer(hwnd_, kProgressTimer);
    KillTimer(hwnd_, kHandOverTimer);
    if (handOver_) {
        std::exchange(handOver_, nullptr)();
    }
    return 0;
}

void SplashWindow::advanceProgress() {
    tickCount_ = support::checkedAdd32(tickCount_, 1);
    progressBar_.setSteps(tickCount_);
    progressBar_.setBlockColor(kBlockColor);
}

void SplashWindow::handOverToMainWindow() {
    KillTimer(hwnd_, kHandOverTimer);
    std::exchange(handOver_, nullptr)();
    KillTimer(hwnd_, kProgressTimer);
    DestroyWindow(hwnd_);
}

} // namespace glyphmill::win
