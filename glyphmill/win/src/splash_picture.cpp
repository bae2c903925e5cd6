#include "splash_picture.hpp"

#include <array>

namespace glyphmill::win {
namespace {

constexpr COLORREF kBedTop = RGB(18, 26, 38);
constexpr COLORREF kBedBottom = RGB(44, 62, 86);
constexpr COLORREF kGrid = RGB(58, 78, 104);
constexpr COLORREF kToolPath = RGB(252, 96, 40);
constexpr COLORREF kTravel = RGB(150, 170, 190);
constexpr COLORREF kTitle = RGB(240, 240, 240);
constexpr COLORREF kSubtitle = RGB(190, 205, 220);
constexpr int kGridPitch = 20;
constexpr int kBands = 64;

void paintBed(HDC dc) {
    for (int band = 0; band < kBands; ++band) {
        const auto mix = [band](int from, int to) { return from + (to - from) * band / kBands; };
        const COLORREF color = RGB(mix(GetRValue(kBedTop), GetRValue(kBedBottom)),
                                   mix(GetGValue(kBedTop), GetGValue(kBedBottom)),
                                   mix(GetBValue(kBedTop), GetBValue(kBedBottom)));
        const RECT strip{0, kSplashPictureHeight * band / kBands, kSplashPictureWidth,
                         kSplashPictureHeight * (band + 1) / kBands};
        const HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &strip, brush);
        DeleteObject(brush);
    }
    const HPEN pen = CreatePen(PS_DOT, 1, kGrid);
    const HGDIOBJ previous = SelectObject(dc, pen);
    SetBkMode(dc, TRANSPARENT);
    for (int x = kGridPitch / 2; x < kSplashPictureWidth; x += kGridPitch) {
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, kSplashPictureHeight);
    }
    for (int y = kGridPitch / 2; y < kSplashPictureHeight; y += kGridPitch) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, kSplashPictureWidth, y);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The character as the engraving program cuts it: the box, then the long vertical stroke, joined
// by a dashed travel move at the lifted level.
void paintToolPath(HDC dc) {
    constexpr std::array<POINT, 5> box{{{170, 90}, {330, 90}, {330, 200}, {170, 200}, {170, 90}}};
    constexpr std::array<POINT, 2> stroke{{{250, 30}, {250, 270}}};
    const HPEN cut = CreatePen(PS_SOLID, 7, kToolPath);
    const HPEN travel = CreatePen(PS_DASH, 1, kTravel);
    const HGDIOBJ previous = SelectObject(dc, cut);
    Polyline(dc, box.data(), static_cast<int>(box.size()));
    Polyline(dc, stroke.data(), static_cast<int>(stroke.size()));
    SelectObject(dc, travel);
    MoveToEx(dc, box.back().x, box.back().y, nullptr);
    LineTo(dc, stroke.front().x, stroke.front().y);
    SelectObject(dc, previous);
    DeleteObject(cut);
    DeleteObject(travel);
}

void paintText(HDC dc, const wchar_t* text, const wchar_t* face, int height, int weight,
               COLORREF color, RECT place) {
    const HFONT font = CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, face);
    const HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, text, -1, &place, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, previous);
    DeleteObject(font);
}

} // namespace

void drawSplashPicture(winkit::MemoryBitmap& picture) {
    if (!picture.resize(kSplashPictureWidth, kSplashPictureHeight)) {
        return; // no memory for the image: the splash shows its background
    }
    const HDC dc = picture.dc();
    paintBed(dc);
    paintToolPath(dc);
    paintText(dc, L"glyphmill", L"Arial", 44, FW_BOLD, kTitle, RECT{0, 270, 500, 318});
    paintText(dc, L"汉字雕刻 G 代码生成", L"宋体", 20, FW_NORMAL, kSubtitle,
              RECT{0, 312, 500, 334});
    paintText(dc, L"正在启动…", L"宋体", 14, FW_NORMAL, kSubtitle, RECT{0, 370, 500, 392});
}

} // namespace glyphmill::win
