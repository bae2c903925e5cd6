#include "screen_resolution.hpp"

#include <windows.h>

namespace velmobtn {

ScreenResolution readScreenResolution() {
    ScreenResolution resolution;
    if (HDC screen = GetDC(nullptr)) {
        resolution = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
    }
    return resolution;
}

} // namespace velmobtn
