#include "plate_preview.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmill::win {
namespace {

constexpr int kMargin = 12;
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kGrid = RGB(228, 228, 228);
constexpr COLORREF kGridTens = RGB(196, 196, 196);
constexpr COLORREF kTravel = RGB(208, 64, 64);
constexpr COLORREF kEngraved = RGB(0, 0, 0);

struct View {
    double left = 0;
    double bottom = 0;
    double pixelsPerMillimetre = 1;
    RECT area{};
    POINT at(double x, double y) const {
        return {area.left + kMargin +
                    static_cast<LONG>(std::lround((x - left) * pixelsPerMillimetre)),
                area.bottom - kMargin -
                    static_cast<LONG>(std::lround((y - bottom) * pixelsPerMillimetre))};
    }
};

void drawLine(HDC dc, POINT from, POINT to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

} // namespace

bool PlatePreview::create(HWND parent, RECT place, int controlId) {
    return createWindow(L"", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, POINT{place.left, place.top},
                        SIZE{place.right - place.left, place.bottom - place.top}, parent,
                        controlId);
}

void PlatePreview::showMoves(std::vector<ProgramMove> moves) {
    moves_ = std::move(moves);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT PlatePreview::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd_, &ps);
        RECT area;
        GetClientRect(hwnd_, &area);
        paint(dc, area);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    return defaultHandling(message, wParam, lParam);
}

void PlatePreview::paint(HDC dc, RECT area) const {
    const HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &area, background);
    DeleteObject(background);
    if (moves_.empty()) {
        return;
    }
    double left = moves_.front().x;
    double right = left;
    double bottom = moves_.front().y;
    double top = bottom;
    for (const ProgramMove& move : moves_) {
        left = std::min<double>(left, move.x);
        right = std::max<double>(right, move.x);
        bottom = std::min<double>(bottom, move.y);
        top = std::max<double>(top, move.y);
    }
    const double width = std::max(right - left, 1.0);
    const double height = std::max(top - bottom, 1.0);
    const double room = std::min((area.right - area.left - 2 * kMargin) / width,
                                 (area.bottom - area.top - 2 * kMargin) / height);
    const View view{left, bottom, std::max(room, 1e-6), area};

    // Millimetres where they are at least four pixels apart, else every ten.
    const double step = view.pixelsPerMillimetre >= 4 ? 1 : 10;
    const HPEN grid = CreatePen(PS_SOLID, 1, kGrid);
    const HPEN gridTens = CreatePen(PS_SOLID, 1, kGridTens);
    const HGDIOBJ before = SelectObject(dc, grid);
    for (double x = std::ceil(left / step) * step; x <= right; x += step) {
        SelectObject(dc, std::fmod(std::abs(x), 10) < 1e-9 ? gridTens : grid);
        drawLine(dc, view.at(x, bottom), view.at(x, top));
    }
    for (double y = std::ceil(bottom / step) * step; y <= top; y += step) {
        SelectObject(dc, std::fmod(std::abs(y), 10) < 1e-9 ? gridTens : grid);
        drawLine(dc, view.at(left, y), view.at(right, y));
    }
    const HPEN travel = CreatePen(PS_DOT, 1, kTravel);
    const HPEN engraved = CreatePen(PS_SOLID, 1, kEngraved);
    for (const bool engraving : {false, true}) {
        SelectObject(dc, engraving ? engraved : travel);
        SetBkMode(dc, TRANSPARENT);
        for (std::size_t j = 1; j < moves_.size(); ++j) {
            if ((moves_[j - 1].engraving && moves_[j].engraving) == engraving) {
                drawLine(dc, view.at(moves_[j - 1].x, moves_[j - 1].y),
                         view.at(moves_[j].x, moves_[j].y));
            }
        }
    }
    SelectObject(dc, before);
    for (const HPEN pen : {grid, gridTens, travel, engraved}) {
        DeleteObject(pen);
    }
}

} // namespace glyphmill::win
