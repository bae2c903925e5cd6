#pragma once

#include "pulvane/line_writer.hpp"
#include "pulvane/progress.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace pulvane {

class CoordinateWords;

// One program's writing: its running line number, where its lines go and who is told about them.
// The emitters build one numbered line at a time and write it; the number rises after each.
// "Shown" lines go to the progress callback every time; "counted" lines only when their own
// number is a multiple of the interval, which keeps the window responsive at little cost.
class ProgramWriter {
  public:
    ProgramWriter(std::int32_t firstLineNumber, LineWriter& out, ProgressCallback progress);

    // The number of the next line.
    std::int32_t lineNumber() const { return lineNumber_; }

    // Starts a new line with "N" and the current line number.
    ProgramWriter& start();
    ProgramWriter& append(std::string_view text);
    ProgramWriter& append(std::int32_t value);
    // A coordinate or height in the G-code number format.
    ProgramWriter& appendSingle(float value);

    void writeShown();
    void writeCounted(std::int32_t interval);
    // One counted line "N" number, "G1", words[i] for every i from first to last: the lines of a
    // contour pass, written in place into the writer's buffer from the words' line endings.
    void writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                      std::int32_t interval);

  private:
    void report(std::string_view line);
    void advance();

    std::int32_t lineNumber_;
    LineWriter& out_;
    ProgressCallback progress_;
    std::string text_;
};

} // namespace pulvane
