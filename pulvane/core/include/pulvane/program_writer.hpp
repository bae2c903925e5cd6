#pragma once

#include "pulvane/line_writer.hpp"
#include "pulvane/progress.hpp"
#include "support/gcode_dialect.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pulvane {

class CoordinateWords;

// Where the emitters put a program's lines, one numbered line at a time, in one dialect. Two
// sinks take them: ProgramWriter writes them, the job's counter measures them without writing.
// A line is built as its words after the line number, each word after a blank (" G1 Z-0.2"); the
// sink numbers it, or drops the first blank where the dialect has no numbers.
class ProgramLines {
  public:
    explicit ProgramLines(const support::GcodeDialect& dialect) : dialect_(dialect) {}
    virtual ~ProgramLines() = default;
    ProgramLines(const ProgramLines&) = delete;
    ProgramLines& operator=(const ProgramLines&) = delete;

    const support::GcodeDialect& dialect() const { return dialect_; }

    // Starts a new line.
    ProgramLines& start();
    ProgramLines& append(std::string_view text);
    ProgramLines& append(std::int32_t value);
    // A coordinate or height, and a feed rate's number, in the dialect's number form.
    ProgramLines& appendSingle(float value);
    ProgramLines& appendFeed(std::int32_t value);
    // The height of the layer that writeLayers is cutting.
    ProgramLines& appendLayerHeight();

    // "Shown" lines go to the progress callback every time; "counted" lines only when their own
    // number is a multiple of the interval, which keeps the window responsive at little cost.
    virtual void writeShown() = 0;
    virtual void writeCounted(std::int32_t interval) = 0;
    // One counted line "G1" words[i] for every i from first to last: the lines of a contour pass.
    virtual void writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                              std::int32_t interval) = 0;
    // Calls cutLayer once for every layered pass, from -layerDepth down to the last height not
    // below -fullDepth, in single precision. cutLayer writes the same lines each time but for
    // the layer's height (appendLayerHeight), which it writes once.
    virtual void writeLayers(float layerDepth, float fullDepth,
                             const std::function<void()>& cutLayer) = 0;

    // The dialect's lines before the program's own (program number, stated modes) and after them
    // (spindle stop, program end).
    void writeOpening(std::string_view programName);
    void writeClosing();

  protected:
    // A line of the dialect's frame that carries no number ("%"), written as it is.
    virtual void writeUnnumbered(std::string_view line) = 0;

    // The words of the line being built, and whether it holds the layer's height.
    std::string text_;
    bool holdsLayerHeight_ = false;
    float layerHeight_ = 0;

  private:
    const support::GcodeDialect& dialect_;
};

// Writes a program's lines to a LineWriter in its dialect, with the running line number, and
// tells the progress callback about them.
class ProgramWriter final : public ProgramLines {
  public:
    ProgramWriter(std::int32_t firstLineNumber, LineWriter& out, ProgressCallback progress,
                  const support::GcodeDialect& dialect = support::classicDialect());

    // The number of the next line in the program's own numbering.
    std::int32_t lineNumber() const { return static_cast<std::int32_t>(sequence_); }

    void writeShown() override;
    void writeCounted(std::int32_t interval) override;
    void writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                      std::int32_t interval) override;
    void writeLayers(float layerDepth, float fullDepth,
                     const std::function<void()>& cutLayer) override;

  private:
    void writeUnnumbered(std::string_view line) override;
    // The line being built as the dialect writes it, line end not included.
    std::string_view composeLine();
    void report(std::string_view line);
    void advance();

    // The place of the next line in the numbering; the number written is the dialect's for it.
    std::int64_t sequence_;
    LineWriter& out_;
    ProgressCallback progress_;
    std::string line_;
};

} // namespace pulvane
