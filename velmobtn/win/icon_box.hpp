#pragma once

#include <windows.h>

#include <ocidl.h>

#include <vector>

#include "velmobtn/colour.hpp"
#include "velmobtn/icon_mask.hpp"
#include "winkit/memory_bitmap.hpp"

namespace velmobtn {

// PicIcon: the borderless box left of the caption that shows the icon over the mask colour, with
// a window region that hides the mask-coloured pixels. It keeps its image and region while it has
// no window, and hands them to the window it is given.
class IconBox {
  public:
    IconBox();
    IconBox(const IconBox&) = delete;
    IconBox& operator=(const IconBox&) = delete;

    void attach(HWND window);
    // LayoutIcon: shows the icon (true) or moves the box out of sight (false).
    bool layout(IPictureDisp* icon, OleColour maskColour, std::int32_t clientHeight);
    // GrayIcon: every pixel of the box to its grey.
    void gray();
    // Clears what was drawn: the whole box shows its background colour.
    void clear();
    void show(HDC target) const;
    // Moves the box, in surface pixels as a position property takes them.
    void moveTo(float left, float top);

    std::int32_t width() const { return image_.width(); }
    std::int32_t height() const { return image_.height(); }
    POINT position() const { return position_; }

  private:
    void resize(std::int32_t width, std::int32_t height);
    void fill();
    void place();
    void applyRegion();
    PixelGrid readPixels() const;

    winkit::MemoryBitmap image_;
    HWND window_ = nullptr;
    POINT position_{};
    std::uint32_t background_ = 0;
    std::vector<PixelRect> region_;
    bool hasRegion_ = false;
};

} // namespace velmobtn
