#include "icon_box.hpp"

#include <cmath>

#include "com_ptr.hpp"
#include "gdi_surface.hpp"
#include "velmobtn/himetric.hpp"
#include "velmobtn/icon_layout.hpp"
#include "winkit/dpi_scaling.hpp"

namespace velmobtn {

namespace {

HRGN regionOf(const std::vector<PixelRect>& runs) {
    HRGN result = nullptr;
    for (const PixelRect& run : runs) {
        HRGN part = CreateRectRgn(run.left, run.top, run.right, run.bottom);
        if (result == nullptr) {
            result = part;
        } else {
            CombineRgn(result, result, part, RGN_OR);
            DeleteObject(part);
        }
    }
    return result;
}

} // namespace

IconBox::IconBox() {
    resize(1, 1);
}

void IconBox::attach(HWND window) {
    window_ = window;
    if (window_ != nullptr) {
        place();
        applyRegion();
    }
}

void IconBox::resize(std::int32_t width, std::int32_t height) {
    if (image_.resize(width, height)) {
        fill();
    }
}

void IconBox::fill() {
    HBRUSH brush = CreateSolidBrush(background_);
    const RECT all{0, 0, image_.width(), image_.height()};
    FillRect(image_.dc(), &all, brush);
    DeleteObject(brush);
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void IconBox::place() {
    if (window_ != nullptr) {
        SetWindowPos(window_, nullptr, position_.x, position_.y, image_.width(), image_.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void IconBox::applyRegion() {
    if (window_ != nullptr) {
        SetWindowRgn(window_, hasRegion_ ? regionOf(region_) : nullptr, TRUE);
    }
}

PixelGrid IconBox::readPixels() const {
    PixelGrid grid(image_.width(), image_.height(), 0);
    for (std::int32_t y = 0; y < image_.height(); ++y) {
        for (std::int32_t x = 0; x < image_.width(); ++x) {
            grid.at(x, y) = GetPixel(image_.dc(), x, y);
        }
    }
    return grid;
}

bool IconBox::layout(IPictureDisp* icon, OleColour maskColour, std::int32_t clientHeight) {
    ComPtr<IPicture> picture;
    if (icon != nullptr) {
        icon->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.put()));
    }
    OLE_HANDLE handle = 0;
    if (picture) {
        picture->get_Handle(&handle);
    }
    if (handle == 0) {
        const IconBoxPlacement hidden = hideIconBox(image_.width(), image_.height());
        position_ = {static_cast<LONG>(hidden.left), static_cast<LONG>(hidden.top)};
        place();
        return false;
    }
    background_ = translateColor(maskColour, lookupSystemColour);
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    picture->get_Width(&himetricWidth);
    picture->get_Height(&himetricHeight);
    const winkit::ScreenDpi screen = winkit::readScreenDpiBothWays();
    const std::int32_t pictureWidth = himetricToPixels(himetricWidth, screen.across);
    const std::int32_t pictureHeight = himetricToPixels(himetricHeight, screen.down);

    // One pixel wider and higher than the picture: the last column and row show the mask colour.
    const IconBoxPlacement box =
        placeIconBox(pictureWidth, pictureHeight, static_cast<float>(clientHeight));
    resize(box.width, box.height);
    picture->Render(image_.dc(), 0, 0, pictureWidth, pictureHeight, 0, himetricHeight,
                    himetricWidth, -himetricHeight, nullptr);

    region_ = regionFromMask(readPixels(), maskColour);
    hasRegion_ = !region_.empty();
    applyRegion();
    position_ = {static_cast<LONG>(std::lround(box.left)), static_cast<LONG>(std::lround(box.top))};
    place();
    return true;
}

void IconBox::moveTo(float left, float top) {
    const POINT moved{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top))};
    if (moved.x != position_.x || moved.y != position_.y) {
        position_ = moved;
        place();
    }
}

void IconBox::gray() {
    PixelGrid grid = readPixels();
    grayIcon(grid);
    for (std::int32_t x = 0; x < image_.width(); ++x) {
        for (std::int32_t y = 0; y < image_.height(); ++y) {
            SetPixelV(image_.dc(), x, y, grid.at(x, y));
        }
    }
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void IconBox::clear() {
    fill();
}

void IconBox::show(HDC target) const {
    BitBlt(target, 0, 0, image_.width(), image_.height(), image_.dc(), 0, 0, SRCCOPY);
}

} // namespace velmobtn
