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
    friend bool operator==(const StrokePoint&, const StrokePoint&) = default;
};

// The absolute pen points of one character, positions 1 to size() (there is no position 0).
class StrokeTable {
  public:
    // How many points one character may have: every tool that makes or reads fonts keeps to it.
    static constexpr int kCapacity = 100;

    int size() const { return size_; }
    bool full() const { return size_ == kCapacity; }

    // Fails with a subscript-out-of-range error when the table is full.
    void append(const StrokePoint& point);

    // Positions 1 to 100; a position beyond size() holds (0, 0) with pen 0. Fails with a
    // subscript-out-of-range error outside 1 to 100.
    const StrokePoint& at(int position) const;

    friend bool operator==(const StrokeTable&, const StrokeTable&) = default;

  private:
    std::array<StrokePoint, kCapacity> points_{};
    int size_ = 0;
};

} // namespace glyphmill
