#pragma once

#include <windows.h>

namespace winkit {

// A bitmap selected into a memory device context: a persistent image that is drawn on at any time
// and copied to the screen when its window paints, so that covering the window loses nothing.
class MemoryBitmap {
  public:
    MemoryBitmap();
    ~MemoryBitmap();
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // Replaces the image by a new one of that size (at least one pixel each way), in the screen's
    // format. Returns false, keeping the old image, when the system cannot make the bitmap.
    bool resize(int width, int height);

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasImage() const { return bitmap_ != nullptr; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace winkit
