#include "winkit/memory_bitmap.hpp"

namespace winkit {

MemoryBitmap::MemoryBitmap() : dc_(CreateCompatibleDC(nullptr)) {}

MemoryBitmap::~MemoryBitmap() {
    if (bitmap_ != nullptr) {
        SelectObject(dc_, originalBitmap_);
        DeleteObject(bitmap_);
    }
    DeleteDC(dc_);
}

bool MemoryBitmap::resize(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width > 0 ? width : 1, height > 0 ? height : 1);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) {
        return false;
    }
    HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    } else {
        originalBitmap_ = previous;
    }
    bitmap_ = bitmap;
    width_ = width;
    height_ = height;
    return true;
}

} // namespace winkit
