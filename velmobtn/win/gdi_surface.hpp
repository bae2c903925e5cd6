#pragma once

#include <windows.h>

#include "velmobtn/button_layout.hpp"
#include "velmobtn/face_surface.hpp"
#include "winkit/memory_bitmap.hpp"

namespace velmobtn {

// The button's persistent drawing surface: a bitmap of the control's size that the painter draws
// on and the window shows. The face is drawn only when a caller asks; exposures copy the bitmap.
class GdiSurface final : public FaceSurface {
  public:
    GdiSurface();
    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    // A new size starts a new image in the background colour.
    void resize(std::int32_t width, std::int32_t height);
    // The window that shows the image, or none.
    void attach(HWND window) { window_ = window; }
    // Draws the caption with a copy of the given font (none: the device's own font). The surface
    // owns its copy, so the font object may change or drop its handle at any time; each new copy
    // replaces and deletes the previous one.
    void setFont(HFONT font);
    void show(HDC target, const RECT& bounds) const;
    std::uint32_t backColour() const { return backColour_; }

    std::int32_t width() const override { return image_.width(); }
    std::int32_t height() const override { return image_.height(); }
    void clear() override;
    void setBackColour(std::uint32_t colour) override;
    void drawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  std::uint32_t colour) override;
    void setPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) override;
    void setForeColour(OleColour colour) override;
    void setDeviceTextColour(std::uint32_t colour) override;
    void drawCaption(std::u16string_view caption, PixelRect rect) override;
    // The size of a caption line as drawCaption draws it with the current font.
    TextExtent measureCaption(std::u16string_view caption) const;

  private:
    void fill();
    void refresh() const;

    winkit::MemoryBitmap image_;
    HGDIOBJ originalFont_ = nullptr;
    HFONT font_ = nullptr;
    HWND window_ = nullptr;
    std::uint32_t backColour_ = 0;
};

// GetSysColor for the core's colour helpers.
std::uint32_t lookupSystemColour(std::uint32_t index);

} // namespace velmobtn
