#include "preview_window.hpp"

#include "song_font.hpp"
#include "winkit/child_control.hpp"

#include "support/number_format.hpp"
#include "support/rounding.hpp"
#include "winkit/wide_text.hpp"

#include <algorithm>

namespace pulvane::win {
namespace {

// Outer size of the picture at 96 dots per inch.
constexpr int kWidth = 825;
constexpr int kHeight = 529;
constexpr COLORREF kCrossHairColour = RGB(255, 0, 0);

COLORREF toColorRef(PreviewColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

int toPixel(float coordinate) {
    return support::toInt32(coordinate);
}

std::wstring formatCoordinate(float value) {
    return winkit::widenUtf8(support::formatSingle(value));
}

} // namespace

PreviewWindow::~PreviewWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool PreviewWindow::create(HWND parent, int controlId, RECT place, int dpi, HFONT font) {
    dpi_ = dpi;
    font_ = font;
    size_ = SIZE{scaleToDpi(kWidth, dpi), scaleToDpi(kHeight, dpi)};
    return createWindow(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, 0,
                        POINT{scaleToDpi(place.left, dpi), scaleToDpi(place.top, dpi)}, size_,
                        parent, controlId);
}

PreviewSurface PreviewWindow::surface() const {
    return PreviewSurface{static_cast<float>(size_.cx), static_cast<float>(size_.cy),
                          25.4f / static_cast<float>(dpi_)};
}

LRESULT PreviewWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_PAINT:
        return onPaint();
    case WM_ERASEBKGND:
        return 1; // the paint covers everything from the bitmap
    case WM_CTLCOLORSTATIC:
        return onLabelColour(reinterpret_cast<HDC>(wParam));
    case WM_LBUTTONDOWN:
        SetFocus(hwnd_);
        return 0;
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT PreviewWindow::onCreate() {
    if (!image_.resize(size_.cx, size_.cy)) {
        return -1;
    }
    labelBrush_.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT)));
    createLabel(Label4, L"X:", RECT{0, 0, 16, 17});
    createLabel(xValue, L"-", RECT{16, 0, 16 + 49, 17});
    createLabel(Label3, L"Y:", RECT{88, 0, 88 + 16, 17});
    createLabel(yValue, L"-", RECT{104, 0, 104 + 57, 17});
    createLabel(Label24, L"比例:", RECT{0, 16, 32, 16 + 17});
    createLabel(drawsc, L"-", RECT{32, 16, 32 + 73, 16 + 17});
    const RECT all{0, 0, size_.cx, size_.cy};
    FillRect(image_.dc(), &all, labelBrush_.get());
    return 0;
}

void PreviewWindow::createLabel(int controlId, const wchar_t* text, RECT place) {
    winkit::createChildControl(hwnd_, {L"STATIC", text, SS_LEFT | SS_NOPREFIX, 0, place, controlId},
                               dpi_, font_);
}

LRESULT PreviewWindow::onPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    const RECT& area = paint.rcPaint;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, image_.dc(),
           area.left, area.top, SRCCOPY);
    if (crossHairShown_) {
        const HPEN pen = CreatePen(PS_SOLID, 1, kCrossHairColour);
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, 0, crossHair_.y, nullptr);
        LineTo(dc, size_.cx, crossHair_.y);
        MoveToEx(dc, crossHair_.x, 0, nullptr);
        LineTo(dc, crossHair_.x, size_.cy);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    EndPaint(hwnd_, &paint);
    return 0;
}

LRESULT PreviewWindow::onLabelColour(HDC dc) {
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(labelBrush_.get());
}

void PreviewWindow::clear(const std::wstring& scaleText) {
    const RECT all{0, 0, size_.cx, size_.cy};
    FillRect(image_.dc(), &all, labelBrush_.get());
    SetDlgItemTextW(hwnd_, drawsc, scaleText.c_str());
    InvalidateRect(hwnd_, nullptr, FALSE);
    dirty_ = RECT{};
}

void PreviewWindow::drawPass(std::span<const PathPoint> points, PreviewColour colour, float scale,
                             const std::int32_t& stepsPerYield, const Yield& yield) {
    if (points.size() < 2) {
        return;
    }
    const PreviewSurface picture = surface();
    const HPEN pen = CreatePen(PS_SOLID, 1, toColorRef(colour));
    const HGDIOBJ previous = SelectObject(image_.dc(), pen);
    crossHairShown_ = true;
    try {
        for (std::size_t j = 0; j + 1 < points.size(); ++j) {
            if (j % static_cast<std::size_t>(std::max(stepsPerYield, 1)) == 0) {
                showProgress();
                yield();
            }
            const PreviewPosition from = mapToPreview(points[j], scale, picture);
            const PreviewPosition to = mapToPreview(points[j + 1], scale, picture);
            const POINT a{toPixel(from.x), toPixel(from.y)};
            const POINT b{toPixel(to.x), toPixel(to.y)};
            MoveToEx(image_.dc(), a.x, a.y, nullptr);
            LineTo(image_.dc(), b.x, b.y);
            includeDirty(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                              std::max(a.y, b.y) + 1});
            lastPoint_ = points[j + 1];
            hasLastPoint_ = true;
            moveCrossHair(to);
        }
    } catch (...) {
        hideCrossHair();
        SelectObject(image_.dc(), previous);
        DeleteObject(pen);
        throw;
    }
    SelectObject(image_.dc(), previous);
    DeleteObject(pen);
    hideCrossHair();
    showProgress();
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void PreviewWindow::fillBody(PixelPosition start, PreviewColour fill, PreviewColour border) {
    const HBRUSH brush = CreateSolidBrush(toColorRef(fill));
    const HGDIOBJ previous = SelectObject(image_.dc(), brush);
    ExtFloodFill(image_.dc(), start.x, start.y, toColorRef(border), FLOODFILLBORDER);
    SelectObject(image_.dc(), previous);
    DeleteObject(brush);
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

// The cross-hair lines span the whole picture; the strips they leave and enter are repainted.
void PreviewWindow::moveCrossHair(PreviewPosition position) {
    const POINT next{toPixel(position.x), toPixel(position.y)};
    if (next.x == crossHair_.x && next.y == crossHair_.y) {
        return;
    }
    includeDirty(RECT{0, crossHair_.y, size_.cx, crossHair_.y + 1});
    includeDirty(RECT{crossHair_.x, 0, crossHair_.x + 1, size_.cy});
    crossHair_ = next;
    includeDirty(RECT{0, next.y, size_.cx, next.y + 1});
    includeDirty(RECT{next.x, 0, next.x + 1, size_.cy});
}

void PreviewWindow::hideCrossHair() {
    includeDirty(RECT{0, crossHair_.y, size_.cx, crossHair_.y + 1});
    includeDirty(RECT{crossHair_.x, 0, crossHair_.x + 1, size_.cy});
    crossHairShown_ = false;
}

void PreviewWindow::includeDirty(RECT area) {
    if (IsRectEmpty(&dirty_)) {
        dirty_ = area;
    } else {
        UnionRect(&dirty_, &dirty_, &area);
    }
}

// Labels and picture are brought up to date when the pass yields and when it ends: nothing is
// shown in between.
void PreviewWindow::showProgress() {
    if (hasLastPoint_) {
        SetDlgItemTextW(hwnd_, xValue, formatCoordinate(lastPoint_.x).c_str());
        SetDlgItemTextW(hwnd_, yValue, formatCoordinate(lastPoint_.y).c_str());
    }
    if (!IsRectEmpty(&dirty_)) {
        InvalidateRect(hwnd_, &dirty_, FALSE);
        dirty_ = RECT{};
    }
}

} // namespace pulvane::win
