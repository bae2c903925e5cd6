#include "glyphmill/engraving_writer.hpp"

#include "glyphmill/stroke_table.hpp"
#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

namespace glyphmill {
namespace {

class ProgramLines {
  public:
    explicit ProgramLines(const EngravingSettings& settings)
        : settings_(settings), lifted_("Z" + support::formatGcodeSingle(settings.liftedHeight)),
          engraving_("Z" + support::formatGcodeSingle(-settings.engravingDepth)) {}

    void start(const EngravingPoint& point) {
        std::string line = settings_.millimetres ? "N0 G90 G21 G01 " : "N0 G90 G01 ";
        line += coordinates(point.x, point.y) + " " + lifted_;
        if (settings_.feed) {
            line += " F" + support::formatGcodeSingle(*settings_.feed);
        }
        lines_.push_back(std::move(line));
    }
    void move(const ProgramMove& move) {
        lines_.push_back("N" + std::to_string(lineNumber_) + " G01 " + coordinates(move.x, move.y) +
                         " " + (move.engraving ? engraving_ : lifted_));
        lineNumber_ = support::checkedAdd32(lineNumber_, 1);
    }
    std::vector<std::string> end() {
        lines_.push_back("N" + std::to_string(lineNumber_) + " M30");
        return std::move(lines_);
    }

  private:
    static std::string coordinates(float x, float y) {
        return "X" + support::formatGcodeSingle(x) + " Y" + support::formatGcodeSingle(y);
    }

    const EngravingSettings& settings_;
    std::string lifted_;
    std::string engraving_;
    std::int32_t lineNumber_ = 1;
    std::vector<std::string> lines_;
};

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
        const EngravingPoint& from = points[j - 1];
        const EngravingPoint& to = points[j];
        // A pair that holds an unset pen writes nothing: the next line moves from wherever the tool
        // is.
        if (from.pen == PenDown && to.pen == PenUp) {
            moves.push_back({from.x, from.y, false});
            moves.push_back({to.x, to.y, false});
        } else if (from.pen == PenUp && to.pen == PenDown) {
            moves.push_back({from.x, from.y, true});
            moves.push_back({to.x, to.y, true});
        } else if (from.pen == PenUp && to.pen == PenUp) {
            moves.push_back({to.x, to.y, false});
        } else if (from.pen == PenDown && to.pen == PenDown) {
            moves.push_back({to.x, to.y, true});
        }
    }
    return moves;
}

std::vector<std::string> writeEngravingCode(std::span<const EngravingPoint> points,
                                            const EngravingSettings& settings) {
    ProgramLines program(settings);
    program.start(points.empty() ? EngravingPoint{} : points.front());
    for (const ProgramMove& move : planEngravingMoves(points)) {
        program.move(move);
    }
    return program.end();
}

} // namespace glyphmill
