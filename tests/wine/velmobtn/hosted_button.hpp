#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control_library.hpp"
#include "screen_capture.hpp"
#include "test_container.hpp"
#include "velmobtn/raster_surface.hpp"

namespace velmobtn_test {

using Events = std::vector<std::string>;

std::wstring captionOf(IUnknown* control);
bool sameImage(const winauto::RgbImage& a, const winauto::RgbImage& b);
// The face as the screen shows it, after the form's messages of the last moments.
winauto::RgbImage faceOf(TestContainer& container);
// What the control's IPersistPropertyBag::Save writes.
MemoryBag savedBag(IUnknown* control);
// A 16 x 16 picture: a red square with a green pixel, on the mask colour blue.
IPictureDisp* makeIconPicture();

// Real input through the window system's queue.
void movePointer(int x, int y);
void pressButton(DWORD flags);
void typeKey(WORD key, bool release);
POINT screenPoint(HWND window, int x, int y);

// Events without the moves, which come in numbers that depend on the pointer's path.
Events withoutMoves(const Events& events);
// The first events of a gesture that ends with the pointer outside, without the short visits that
// an echo of the pointer's last position may add after them.
Events gestureEvents(const Events& events, std::size_t count);

class HostedButton : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(library().factory(), nullptr) << "VelmoBtn.ocx did not load";
        movePointer(700, 700);
    }

    void host(MemoryBag* bag, RECT position = {40, 40, 160, 72}) {
        ASSERT_EQ(container.create(library().factory(), bag, position), S_OK);
        SetForegroundWindow(container.form());
        container.pump(100);
        // The X server may still echo where the previous test left the pointer: let such a visit
        // end before the gesture starts.
        leave();
        container.recorder.events.clear();
    }

    // Moves the pointer away and waits for the hover timer to notice.
    void leave() {
        movePointer(700, 700);
        container.pump(150);
    }

    TestContainer container;
};

// The control's face as the screen shows it, beside the core's raster of the same face.
struct FaceComparison {
    int compared = 0;
    std::vector<std::string> mismatches;
};

FaceComparison compareFace(HWND window, const velmobtn::RasterSurface& expected);
std::uint32_t systemColour(std::uint32_t index);
void saveScreenshot(HWND window, const char* name);

} // namespace velmobtn_test
