#pragma once

#include "support/gcode_dialect.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmill {

// One point of an engraving program, in the program's units (font units or millimetres), with
// the pen state of the move that reaches it (see PenState).
struct EngravingPoint {
    float x = 0;
    float y = 0;
    std::int16_t pen = 0;
    friend bool operator==(const EngravingPoint&, const EngravingPoint&) = default;
};

// The feed of a program in a dialect other than classic when none is given, in millimetres a
// minute: controllers refuse a cutting move before any feed.
inline constexpr float feedWhereNoneGiven = 300;

// The program's settings: the two Z levels, an optional feed on the first line, and the dialect.
struct EngravingSettings {
    float liftedHeight = 0.5f;   // travel height, written as Z<height>
    float engravingDepth = 0.5f; // engraving depth below the surface, written as Z-<depth>
    std::optional<float> feed;   // appended to the first line as F<feed>
    bool millimetres = false;    // G21 on the first line, after G90
    const support::GcodeDialect* dialect = &support::classicDialect();
    // UTF-8, the comment of a dialect's program number; the caller keeps the text.
    std::string_view programName{};
};

// How many lines the move from a point with one pen state to the next writes: a pen change
// writes two (the lift or plunge, then the move), the same pen one, a pair with an unset pen none.
int countMoveLines(std::int16_t fromPen, std::int16_t toPen);

// One numbered line of the program: a straight move to (x, y), at the engraving depth or lifted.
struct ProgramMove {
    float x = 0;
    float y = 0;
    bool engraving = false;
    friend bool operator==(const ProgramMove&, const ProgramMove&) = default;
};

// The numbered moves of the points, by the pen change between neighbours (see countMoveLines);
// the program starts lifted at the first point.
std::vector<ProgramMove> planEngravingMoves(std::span<const EngravingPoint> points);

// The program of a stream of points, written line by line as the points come (lines without line
// ends), exactly as writeEngravingCode writes them, in the settings' dialect; a text of any length
// needs no more memory than one line.
class EngravingStream {
  public:
    using LineOut = std::function<void(std::string_view)>;
    EngravingStream(const EngravingSettings& settings, LineOut out);
    void add(const EngravingPoint& point);
    // The end lines (and the start lines at (0, 0) when no point came).
    void finish();

  private:
    void start(const EngravingPoint& point);
    void write(const ProgramMove& move);
    void writeFrame(const support::FrameLine& line);
    void writeNumbered(std::string_view words);
    std::string number(float value) const;
    std::string coordinates(float x, float y) const;

    const EngravingSettings& settings_;
    const support::GcodeDialect& dialect_;
    LineOut out_;
    std::string lifted_;
    std::string engraving_;
    std::int64_t sequence_;
    std::optional<EngravingPoint> last_;
    std::string line_;
};

// Turns the points into straight G01 moves by the pen change between neighbours: a start line N0
// at the first point (at (0, 0) when there is none), lines numbered from N1, and an M30 line.
// In another dialect the same lines take its form, between its opening and closing lines, with
// feedWhereNoneGiven on the start line when no feed is set. Lines come without line ends.
std::vector<std::string> writeEngravingCode(std::span<const EngravingPoint> points,
                                            const EngravingSettings& settings);

// Whether every line is within the dialect's line limit.
bool fitLineLimit(const std::vector<std::string>& lines, const support::GcodeDialect& dialect);
bool fitLineLimit(std::string_view line, const support::GcodeDialect& dialect);

} // namespace glyphmill
