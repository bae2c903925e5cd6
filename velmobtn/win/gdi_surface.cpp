#include "gdi_surface.hpp"

#include <string>

#include "com_guard.hpp"

namespace velmobtn {

namespace {

// The caption: centred on one line over the rectangle, tabs expanded, "&" marks the access key.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS;

void check(bool succeeded) {
    if (!succeeded) {
        throw ComError(E_FAIL, L"Drawing failed");
    }
}

// The caption in the system's ANSI code page, as DrawTextA takes it.
std::string toAnsi(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    check(size > 0);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

} // namespace

std::uint32_t lookupSystemColour(std::uint32_t index) {
    return GetSysColor(static_cast<int>(index));
}

GdiSurface::GdiSurface() {
    SetBkMode(image_.dc(), TRANSPARENT);
    originalFont_ = GetCurrentObject(image_.dc(), OBJ_FONT);
}

GdiSurface::~GdiSurface() {
    setFont(nullptr);
}

void GdiSurface::resize(std::int32_t width, std::int32_t height) {
    if (width == image_.width() && height == image_.height() && image_.hasImage()) {
        return;
    }
    if (image_.resize(width, height)) {
        fill();
    }
}

void GdiSurface::setFont(HFONT font) {
    HFONT copy = nullptr;
    LOGFONTW description{};
    if (font != nullptr && GetObjectW(font, sizeof(description), &description) != 0) {
        copy = CreateFontIndirectW(&description);
    }
    SelectObject(image_.dc(), copy != nullptr ? static_cast<HGDIOBJ>(copy) : originalFont_);
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    font_ = copy;
}

void GdiSurface::show(HDC target, const RECT& bounds) const {
    StretchBlt(target, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, image_.dc(), 0, 0, image_.width(), image_.height(),
               SRCCOPY);
}

void GdiSurface::fill() {
    HBRUSH brush = CreateSolidBrush(backColour_);
    check(brush != nullptr);
    const RECT all{0, 0, image_.width(), image_.height()};
    FillRect(image_.dc(), &all, brush);
    DeleteObject(brush);
    refresh();
}

void GdiSurface::refresh() const {
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void GdiSurface::clear() {
    fill();
}

void GdiSurface::setBackColour(std::uint32_t colour) {
    if (colour == backColour_) {
        return;
    }
    backColour_ = colour;
    fill();
}

void GdiSurface::drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint32_t colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    check(pen != nullptr);
    HGDIOBJ previous = SelectObject(image_.dc(), pen);
    MoveToEx(image_.dc(), x1, y1, nullptr);
    LineTo(image_.dc(), x2, y2);
    SelectObject(image_.dc(), previous);
    DeleteObject(pen);
    refresh();
}

void GdiSurface::setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    SetPixelV(image_.dc(), x, y, colour);
    refresh();
}

void GdiSurface::setForeColour(OleColour colour) {
    check(SetTextColor(image_.dc(), translateColor(colour, lookupSystemColour)) != CLR_INVALID);
}

void GdiSurface::setDeviceTextColour(std::uint32_t colour) {
    check(SetTextColor(image_.dc(), colour) != CLR_INVALID);
}

TextExtent GdiSurface::measureCaption(std::u16string_view caption) const {
    const std::string ansi = toAnsi(caption);
    RECT area{0, 0, 0, 0};
    // Without the centring flags: centred in an empty rectangle, the height comes out halved.
    DrawTextA(image_.dc(), ansi.c_str(), static_cast<int>(ansi.size()), &area,
              DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    return {area.right - area.left, area.bottom - area.top};
}

void GdiSurface::drawCaption(std::u16string_view caption, PixelRect rect) {
    const std::string ansi = toAnsi(caption);
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    DrawTextA(image_.dc(), ansi.c_str(), static_cast<int>(ansi.size()), &area, kCaptionFormat);
    refresh();
}

} // namespace velmobtn
