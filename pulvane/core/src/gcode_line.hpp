#pragma once

#include "coordinate_words.hpp"
#include "pulvane/line_writer.hpp"
#include "pulvane/progress.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace pulvane {

// Builds one numbered line at a time and writes it, raising the running line number after each.
// "Shown" lines go to the progress callback every time; "counted" lines only when their own
// number is a multiple of the interval, which keeps the window responsive at little cost.
class GcodeLine {
  public:
    GcodeLine(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress);

    // Starts a new line with "N" and the current line number.
    GcodeLine& start();
    GcodeLine& append(std::string_view text);
    GcodeLine& append(std::int32_t value);
    // A coordinate or height in the G-code number format.
    GcodeLine& appendSingle(float value);

    void writeShown();
    void writeCounted(std::int32_t interval);
    // One counted line "N" number, "G1", words[i] for every i from first to last: the lines of a
    // contour pass, written in place into the writer's buffer from the words' line endings.
    void writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                      std::int32_t interval);

  private:
    void report(std::string_view line);
    void advance();

    std::int32_t& lineNumber_;
    LineWriter& out_;
    const ProgressCallback& progress_;
    std::string text_;
};

} // namespace pulvane
