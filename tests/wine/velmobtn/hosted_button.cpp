// What the hosted tests share: the library under test, property and input helpers, the face read
// back from the screen.
#include "hosted_button.hpp"

#include <algorithm>
#include <cstdio>

#include "png_writer.hpp"
#include "screen_capture.hpp"

namespace velmobtn_test {

bool sameImage(const winauto::RgbImage& a, const winauto::RgbImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

winauto::RgbImage faceOf(TestContainer& container) {
    container.pump(60);
    return winauto::captureWindow(container.controlWindow());
}

MemoryBag savedBag(IUnknown* control) {
    MemoryBag bag;
    IPersistPropertyBag* persist = nullptr;
    control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    EXPECT_EQ(persist->Save(&bag, TRUE, TRUE), S_OK);
    persist->Release();
    return bag;
}

std::wstring captionOf(IUnknown* control) {
    VARIANT value = getProperty(control, L"Caption");
    std::wstring text = value.vt == VT_BSTR
                            ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal))
                            : L"<no caption>";
    VariantClear(&value);
    return text;
}

IPictureDisp* makeIconPicture() {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 3 && x < 13 && y >= 3 && y < 13;
            SetPixelV(dc, x, y, inside ? RGB(255, 0, 0) : RGB(0, 0, 255));
        }
    }
    SetPixelV(dc, 8, 8, RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    PICTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap;
    IPictureDisp* picture = nullptr;
    OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                             reinterpret_cast<void**>(&picture));
    return picture;
}

// Real input through the window system's queue.
void movePointer(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

void pressButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void typeKey(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

POINT screenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

Events withoutMoves(const Events& events) {
    Events kept;
    for (const std::string& event : events) {
        if (event.rfind("MouseMove", 0) != 0 && event.rfind("changed", 0) != 0) {
            kept.push_back(event);
        }
    }
    return kept;
}

// The first events of a gesture that ends with the pointer outside. The X server may echo the
// last pointer position once more after the pointer left, which the control rightly takes as
// another short visit (MouseIn, then MouseOut at a later tick): such visits after the gesture's
// own events are left out.
Events gestureEvents(const Events& events, std::size_t count) {
    Events kept = withoutMoves(events);
    const auto isVisit = [](const std::string& event) {
        return event == "MouseIn" || event == "MouseOut";
    };
    if (kept.size() > count && std::all_of(kept.begin() + count, kept.end(), isVisit)) {
        kept.resize(count);
    }
    return kept;
}

FaceComparison compareFace(HWND window, const velmobtn::RasterSurface& expected) {
    const winauto::RgbImage shown = winauto::captureWindow(window);
    FaceComparison result;
    const int w = expected.width();
    const int h = expected.height();
    for (int y = 0; y < h && y < shown.height; ++y) {
        for (int x = 0; x < w && x < shown.width; ++x) {
            // The window region cuts three pixels off each corner.
            const int cx = x < 2 ? x : (x >= w - 2 ? w - 1 - x : 2);
            const int cy = y < 2 ? y : (y >= h - 2 ? h - 1 - y : 2);
            if (cx + cy < 2) {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 3;
            const COLORREF seen = RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]);
            ++result.compared;
            if (seen != expected.pixel(x, y)) {
                char text[80];
                std::snprintf(text, sizeof(text), "(%d,%d) shows %06lX, expected %06lX", x, y,
                              static_cast<unsigned long>(seen),
                              static_cast<unsigned long>(expected.pixel(x, y)));
                result.mismatches.emplace_back(text);
            }
        }
    }
    return result;
}

std::uint32_t systemColour(std::uint32_t index) {
    return GetSysColor(static_cast<int>(index));
}

void saveScreenshot(HWND window, const char* name) {
    const auto folder = programFolder().parent_path() / "screenshots" / "velmobtn";
    std::filesystem::create_directories(folder);
    winauto::writePng(folder / (std::string(name) + ".png"), winauto::captureWindow(window));
}

} // namespace velmobtn_test
