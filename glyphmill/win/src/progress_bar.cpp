#include "progress_bar.hpp"

#include <algorithm>

namespace glyphmill::win {
namespace {

constexpr int kStepsPerBlock = 3;
constexpr int kBlockWidth = 7;
constexpr int kBlockGap = 2;
constexpr int kTrackPadding = 2;

COLORREF lighten(COLORREF color) {
    const auto halfway = [](int channel) { return channel + (255 - channel) / 2; };
    return RGB(halfway(GetRValue(color)), halfway(GetGValue(color)), halfway(GetBValue(color)));
}

void fillRect(HDC dc, RECT area, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

} // namespace

bool ProgressBar::create(HWND parent, int controlId, RECT place) {
    return createWindow(L"", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, POINT{place.left, place.top},
                        SIZE{place.right - place.left, place.bottom - place.top}, parent,
                        controlId);
}

void ProgressBar::setSteps(std::int32_t steps) {
    steps_ = steps;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ProgressBar::setBlockColor(std::int32_t color) {
    blockColor_ = static_cast<COLORREF>(color) & 0x00FFFFFF;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT ProgressBar::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return onPaint();
    case WM_ERASEBKGND:
        return 1;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT ProgressBar::onPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    RECT track;
    GetClientRect(hwnd_, &track);
    fillRect(dc, track, GetSysColor(COLOR_WINDOW));
    paintBlocks(dc, track);
    EndPaint(hwnd_, &paint);
    return 0;
}

void ProgressBar::paintBlocks(HDC dc, RECT track) const {
    const int inner = track.right - track.left - 2 * kTrackPadding;
    const int blocksInTrack = std::max(1, (inner + kBlockGap) / (kBlockWidth + kBlockGap));
    const int lit = (steps_ / kStepsPerBlock) % (blocksInTrack + 1);
    const int top = track.top + kTrackPadding;
    const int bottom = track.bottom - kTrackPadding;
    const int shineBottom = top + (bottom - top) / 3;
    for (int block = 0; block < lit; ++block) {
        const int left = track.left + kTrackPadding + block * (kBlockWidth + kBlockGap);
        fillRect(dc, RECT{left, top, left + kBlockWidth, bottom}, blockColor_);
        fillRect(dc, RECT{left, top, left + kBlockWidth, shineBottom}, lighten(blockColor_));
    }
}

} // namespace glyphmill::win
