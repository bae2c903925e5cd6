#pragma once

#include <array>
#include <cstdint>

namespace glyphmill {

// Pen states of a point: how the move from the previous point to this one is made.
enum PenState : std::int16_t { PenNotSet = 0, PenDown = 1, PenUp = 2 };

struct StrokePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t pen = PenNotSet;
};

// The absolute pen points of one character, positions 1 to 100 (there is no position 0).
class StrokeTable {
  public:
    static constexpr int kCapacity = 100;

    // Fails with a subscript-out-of-range error outside 1 to 100.
    StrokePoint& at(int position);
    const StrokePoint& at(int position) const;

  private:
    std::array<StrokePoint, kCapacity> points_{};
};

} // namespace glyphmill
