#pragma once

#include "pulvane/path_point.hpp"
#include "support/gcode_dialect.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pulvane {

// Every contour point's feed line after its number, " G1 X.. Y..\r\n", formatted once in the
// dialect's number form: each layer repeats them, and formatting would otherwise dominate the cost
// of a job of millions of lines.
class CoordinateWords {
  public:
    explicit CoordinateWords(std::span<const PathPoint> contour,
                             const support::GcodeDialect& dialect = support::classicDialect());

    // The " X.. Y.." words of point i.
    std::string_view operator[](std::size_t i) const {
        return std::string_view(text_.data() + starts_[i] + feedCommand.size(),
                                starts_[i + 1] - starts_[i] - feedCommand.size() - 2);
    }
    // Line ending i runs from text() + starts()[i] to text() + starts()[i + 1]; at least 32 bytes
    // of room follow the last one, for copies in blocks.
    const char* text() const { return text_.data(); }
    const std::size_t* starts() const { return starts_.data(); }
    std::size_t longest() const { return longest_; }
    // The number of points.
    std::size_t size() const { return starts_.size() - 1; }

    static constexpr std::string_view feedCommand = " G1";

  private:
    std::string text_;
    std::vector<std::size_t> starts_;
    std::size_t longest_ = 0;
};

} // namespace pulvane
