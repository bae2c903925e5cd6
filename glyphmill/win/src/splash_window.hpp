#pragma once

#include "progress_bar.hpp"
#include "winkit/base_window.hpp"
#include "winkit/memory_bitmap.hpp"

#include <cstdint>
#include <functional>

namespace glyphmill::win {

// The borderless start window: a picture and a running progress bar, above all other windows for
// four seconds; then it hands over to the main window and closes.
//
// Control IDs, stable for automation:
//   1101 XpProgressBar1 progress bar (window class GlyphmillProgressBar)
class SplashWindow : public winkit::BaseWindow<SplashWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"GlyphmillSplashWindow";

    enum ControlId : int { XpProgressBar1 = 1101 };

    // handOver runs when the four seconds are up, before the splash closes.
    explicit SplashWindow(std::function<void()> handOver);
    ~SplashWindow();

    bool create();

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onPaint();
    LRESULT onTimer(UINT_PTR timer);
    LRESULT onDestroy();

    void advanceProgress();
    void handOverToMainWindow();

    std::function<void()> handOver_;
    ProgressBar progressBar_;
    winkit::MemoryBitmap picture_;
    std::int32_t tickCount_ = 0;
};

} // namespace glyphmill::win
