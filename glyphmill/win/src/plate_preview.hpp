#pragma once

#include "glyphmill/engraving_writer.hpp"

#include "winkit/base_window.hpp"

#include <vector>

namespace glyphmill::win {

// The plate window's picture of its program: the program's own moves from above, engraved solid,
// travel dashed, over a millimetre grid, scaled to fill the control.
class PlatePreview : public winkit::BaseWindow<PlatePreview> {
  public:
    static constexpr const wchar_t* kClassName = L"GlyphmillPlatePreview";

    bool create(HWND parent, RECT place, int controlId);
    // The program's moves, the first one its start; redraws.
    void showMoves(std::vector<ProgramMove> moves);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void paint(HDC dc, RECT area) const;

    std::vector<ProgramMove> moves_;
};

} // namespace glyphmill::win
