/*
 * Copies the screen pixels under a window's rectangle into an RgbImage. The rectangle is clipped
 * to the primary screen and blitted into a 32-bit top-down DIB, and the pixels are then repacked
 * as RGB.
 */
#include "screen_capture.hpp"

#include <algorithm>

namespace winauto {

RgbImage captureWindow(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    // Clipping example: a window whose left edge is at -10 and right edge at 90 gives 90 columns.
    place.left = std::max<LONG>(place.left, 0);
    place.top = std::max<LONG>(place.top, 0);
    place.right = std::min<LONG>(place.right, GetSystemMetrics(SM_CXSCREEN));
    place.bottom = std::min<LONG>(place.bottom, GetSystemMetrics(SM_CYSCREEN));
    RgbImage image;
    image.width = std::max<LONG>(place.right - place.left, 0);
    image.height = std::max<LONG>(place.bottom - place.top, 0);
    // An off-screen or empty rectangle returns an image of zero size with no pixels; identifyIcon
    // treats that as no icon.
    if (image.width == 0 || image.height == 0) {
        return image;
    }

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = image.width;
    format.bmiHeader.biHeight = -image.height; // top-down rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    // CAPTUREBLT includes layered windows in the copy.
    BitBlt(memory, 0, 0, image.width, image.height, screen, place.left, place.top,
           SRCCOPY | CAPTUREBLT);
    // Flushes GDI so the blit is finished before the bits are read.
    GdiFlush();

    const auto* source = static_cast<const std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    image.pixels.resize(count * 3);
    // Each 4-byte blue, green, red pixel becomes 3 bytes in red, green, blue order.
    for (std::size_t i = 0; i < count; ++i) {
        image.pixels[i * 3] = source[i * 4 + 2];
        image.pixels[i * 3 + 1] = source[i * 4 + 1];
        image.pixels[i * 3 + 2] = source[i * 4];
    }

    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

} // namespace winauto
