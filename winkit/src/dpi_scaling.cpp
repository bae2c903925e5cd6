#include "winkit/dpi_scaling.hpp"

namespace winkit {

ScreenDpi readScreenDpiBothWays() {
    ScreenDpi dpi;
    if (const HDC screen = GetDC(nullptr)) {
        dpi = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

int readScreenDpi() {
    return readScreenDpiBothWays().down;
}

int scaleToDpi(int pixels, int dpi) {
    return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

} // namespace winkit
