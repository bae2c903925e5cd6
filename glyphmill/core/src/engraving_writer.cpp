#include "glyphmill/engraving_writer.hpp"

#include "glyphmill/stroke_table.hpp"
#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

#include <algorithm>
#include <limits>

namespace glyphmill {
namespace {

// The move table: how the move from one point to the next is written (see countMoveLines).
template <typename Out>
void planMove(const EngravingPoint& from, const EngravingPoint& to, Out out) {
    // A pair that holds an unset pen writes nothing: the next line moves from wherever the tool is.
    if (from.pen == PenDown && to.pen == PenUp) {
        out(ProgramMove{from.x, from.y, false});
        out(ProgramMove{to.x, to.y, false});
    } else if (from.pen == PenUp && to.pen == PenDown) {
        out(ProgramMove{from.x, from.y, true});
        out(ProgramMove{to.x, to.y, true});
    } else if (from.pen == PenUp && to.pen == PenUp) {
        out(ProgramMove{to.x, to.y, false});
    } else if (from.pen == PenDown && to.pen == PenDown) {
        out(ProgramMove{to.x, to.y, true});
    }
}

} // namespace

int countMoveLines(std::int16_t fromPen, std::int16_t toPen) {
    if ((fromPen == PenDown && toPen == PenUp) || (fromPen == PenUp && toPen == PenDown)) {
        return 2;
    }
    return (fromPen == toPen && (fromPen == PenUp || fromPen == PenDown)) ? 1 : 0;
}

std::vector<ProgramMove> planEngravingMoves(std::span<const EngravingPoint> points) {
    std::vector<ProgramMove> moves;
    for (std::size_t j = 1; j < points.size(); ++j) {
        planMove(points[j - 1], points[j], [&](const ProgramMove& move) { moves.push_back(move); });
    }
    return moves;
}

// The program's lines in its dialect, numbered on from the dialect's first number (the classic
// program's from N0).
EngravingStream::EngravingStream(const EngravingSettings& settings, LineOut out)
    : settings_(settings), dialect_(*settings.dialect), out_(std::move(out)),
      lifted_("Z" + number(settings.liftedHeight)),
      engraving_("Z" + number(-settings.engravingDepth)),
      sequence_(support::startLineSequence(dialect_, 0)) {}

void EngravingStream::add(const EngravingPoint& point) {
    if (!last_) {
        start(point);
    } else {
        planMove(*last_, point, [&](const ProgramMove& move) { write(move); });
    }
    last_ = point;
}

void EngravingStream::finish() {
    if (!last_) {
        start(EngravingPoint{});
    }
    if (dialect_.original) {
        writeNumbered(" M30");
    }
    for (const support::FrameLine& line : support::composeClosingLines(dialect_)) {
        writeFrame(line);
    }
}

void EngravingStream::start(const EngravingPoint& point) {
    for (const support::FrameLine& line :
         support::composeOpeningLines(dialect_, settings_.programName)) {
        writeFrame(line);
    }
    std::string words = settings_.millimetres ? " G90 G21 G01 " : " G90 G01 ";
    words += coordinates(point.x, point.y) + " " + lifted_;
    std::optional<float> feed = settings_.feed;
    if (!feed && dialect_.feedBeforeCut) {
        feed = feedWhereNoneGiven;
    }
    if (feed) {
        words += " F" + number(*feed);
    }
    writeNumbered(words);
}

void EngravingStream::write(const ProgramMove& move) {
    writeNumbered(" G01 " + coordinates(move.x, move.y) + " " +
                  (move.engraving ? engraving_ : lifted_));
}

void EngravingStream::writeFrame(const support::FrameLine& line) {
    if (line.numbered) {
        writeNumbered(line.text);
    } else {
        out_(line.text);
    }
}

// Numbers that do not start again end at the dialect's largest (the 32-bit limit): the next is an
// overflow.
void EngravingStream::writeNumbered(std::string_view words) {
    if (!dialect_.lineNumbers) {
        out_(words.substr(1));
    } else {
        const std::int64_t printed = support::printLineNumber(dialect_, sequence_);
        if (!dialect_.restartNumbers && printed > dialect_.largestLineNumber) {
            support::narrowToInt32(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
        }
        line_ = "N";
        line_ += std::to_string(printed);
        line_ += words;
        out_(line_);
    }
    ++sequence_;
}

std::string EngravingStream::number(float value) const {
    return support::formatDialectNumber(dialect_, value);
}

std::string EngravingStream::coordinates(float x, float y) const {
    return "X" + number(x) + " Y" + number(y);
}

std::vector<std::string> writeEngravingCode(std::span<const EngravingPoint> points,
                                            const EngravingSettings& settings) {
    std::vector<std::string> lines;
    EngravingStream program(settings, [&](std::string_view line) { lines.emplace_back(line); });
    for (const EngravingPoint& point : points) {
        program.add(point);
    }
    program.finish();
    return lines;
}

bool fitLineLimit(std::string_view line, const support::GcodeDialect& dialect) {
    return dialect.lineLimit == 0 || line.size() <= dialect.lineLimit;
}

bool fitLineLimit(const std::vector<std::string>& lines, const support::GcodeDialect& dialect) {
    return std::ranges::all_of(
        lines, [&](const std::string& line) { return fitLineLimit(line, dialect); });
}

} // namespace glyphmill
