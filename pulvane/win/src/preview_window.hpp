#pragma once

#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"
#include "winkit/memory_bitmap.hpp"

#include "pulvane/path_point.hpp"
#include "pulvane/preview_geometry.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace pulvane::win {

// The preview picture `draw`: the passes draw into an off-screen bitmap that the window paints
// from, so the drawing survives being covered. Two red cross-hair lines mark the point a pass has
// just reached and three labels show its coordinates and the scale.
//
// Control IDs of its children, stable for automation:
//   1401 Label4  "X:"     1402 xValue  x of the point just reached
//   1403 Label3  "Y:"     1404 yValue  y of the point just reached
//   1405 Label24 "比例:"  1406 drawsc  the scale text
class PreviewWindow : public winkit::BaseWindow<PreviewWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"PulvanePreview";

    enum ControlId : int {
        Label4 = 1401,
        xValue = 1402,
        Label3 = 1403,
        yValue = 1404,
        Label24 = 1405,
        drawsc = 1406,
    };

    // Lets pending events run; throws to end the pass when the run must stop.
    using Yield = std::function<void()>;

    PreviewWindow() = default;
    ~PreviewWindow();

    bool create(HWND parent, int controlId, RECT place, int dpi, HFONT font);

    // The surface the core computes for: outer size in pixels and the size of one pixel.
    PreviewSurface surface() const;

    // Clears the picture to the window-text colour and shows the scale text.
    void clear(const std::wstring& scaleText);

    // Draws a closed list segment by segment, yielding before every stepsPerYield-th segment;
    // stepsPerYield is read afresh at each segment, so the slider acts at once.
    void drawPass(std::span<const PathPoint> points, PreviewColour colour, float scale,
                  const std::int32_t& stepsPerYield, const Yield& yield);

    // Flood-fills the area around start that is bounded by the border colour.
    void fillBody(PixelPosition start, PreviewColour fill, PreviewColour border);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onPaint();
    LRESULT onLabelColour(HDC dc);

    void createLabel(int controlId, const wchar_t* text, RECT place);
    void moveCrossHair(PreviewPosition position);
    void hideCrossHair();
    void includeDirty(RECT area);
    void showProgress();

    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    HFONT font_ = nullptr;
    SIZE size_{};
    winkit::MemoryBitmap image_;
    winkit::GdiObject<HBRUSH> labelBrush_;
    bool crossHairShown_ = false;
    POINT crossHair_{};
    RECT dirty_{};
    PathPoint lastPoint_{};
    bool hasLastPoint_ = false;
};

} // namespace pulvane::win
