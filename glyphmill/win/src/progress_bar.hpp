#pragma once

#include "winkit/base_window.hpp"

#include <cstdint>

namespace glyphmill::win {

// The splash's progress bar: a sunken track in which blocks light up one after the other as the
// steps come in, three steps to a block, and start over once the track is full.
// It takes two values, as the splash hands them over on every tick: the number of steps taken and
// the colour of the lit blocks (0x00BBGGRR).
class ProgressBar : public winkit::BaseWindow<ProgressBar> {
  public:
    static constexpr const wchar_t* kClassName = L"GlyphmillProgressBar";

    bool create(HWND parent, int controlId, RECT place);
    void setSteps(std::int32_t steps);
    void setBlockColor(std::int32_t color);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onPaint();
    void paintBlocks(HDC dc, RECT track) const;

    std::int32_t steps_ = 0;
    COLORREF blockColor_ = RGB(0, 160, 0);
};

} // namespace glyphmill::win
