#include "glyphmill/engraving_writer.hpp"

#include "glyphmill/stroke_table.hpp"
#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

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

EngravingStream::EngravingStream(const EngravingSettings& settings, LineOut out)
    : settings_(settings), out_(std::move(out)),
      lifted_("Z" + support::formatGcodeSingle(settings.liftedHeight)),
      engraving_("Z" + support::formatGcodeSingle(-settings.engravingDepth)) {}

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
    line_ = "N" + std::to_string(lineNumber_) + " M30";
    out_(line_);
}

void EngravingStream::start(const EngravingPoint& point) {
    line_ = settings_.millimetres ? "N0 G90 G21 G01 " : "N0 G90 G01 ";
    appendCoordinates(point.x, point.y);
    line_ += " ";
    line_ += lifted_;
    if (settings_.feed) {
        line_ += " F" + support::formatGcodeSingle(*settings_.feed);
    }
    out_(line_);
}

void EngravingStream::write(const ProgramMove& move) {
    line_ = "N";
    line_ += std::to_string(lineNumber_);
    line_ += " G01 ";
    appendCoordinates(move.x, move.y);
    line_ += " ";
    line_ += move.engraving ? engraving_ : lifted_;
    out_(line_);
    lineNumber_ = support::checkedAdd32(lineNumber_, 1);
}

void EngravingStream::appendCoordinates(float x, float y) {
    char number[support::gcodeSingleMaxSize];
    line_ += "X";
    line_.append(number, support::writeGcodeSingle(x, number));
    line_ += " Y";
    line_.append(number, support::writeGcodeSingle(y, number));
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

} // namespace glyphmill
