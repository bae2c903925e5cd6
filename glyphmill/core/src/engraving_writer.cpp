#include "glyphmill/engraving_writer.hpp"

#include "glyphmill/stroke_table.hpp"
#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

#include <algorithm>
#include <limits>

namespace glyphmill {
namespace {

// The program's lines in its dialect, numbered on from the dialect's first number (the classic
// program's from N0).
class ProgramLines {
  public:
    explicit ProgramLines(const EngravingSettings& settings)
        : settings_(settings), dialect_(*settings.dialect),
          lifted_("Z" + number(settings.liftedHeight)),
          engraving_("Z" + number(-settings.engravingDepth)),
          sequence_(support::startLineSequence(dialect_, 0)) {}

    void start(const EngravingPoint& point) {
        for (const support::FrameLine& line :
             support::composeOpeningLines(dialect_, settings_.programName)) {
            add(line);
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
        addNumbered(words);
    }
    void move(const ProgramMove& move) {
        addNumbered(" G01 " + coordinates(move.x, move.y) + " " +
                    (move.engraving ? engraving_ : lifted_));
    }
    std::vector<std::string> end() {
        if (dialect_.original) {
            addNumbered(" M30");
        }
        for (const support::FrameLine& line : support::composeClosingLines(dialect_)) {
            add(line);
        }
        return std::move(lines_);
    }

  private:
    std::string number(float value) const { return support::formatDialectNumber(dialect_, value); }

    std::string coordinates(float x, float y) const { return "X" + number(x) + " Y" + number(y); }

    void add(const support::FrameLine& line) {
        if (line.numbered) {
            addNumbered(line.text);
        } else {
            lines_.push_back(line.text);
        }
    }

    // Numbers that do not start again end at the dialect's largest (the 32-bit limit): the next
    // is an overflow.
    void addNumbered(const std::string& words) {
        if (!dialect_.lineNumbers) {
            lines_.push_back(words.substr(1));
        } else {
            const std::int64_t printed = support::printLineNumber(dialect_, sequence_);
            if (!dialect_.restartNumbers && printed > dialect_.largestLineNumber) {
                support::narrowToInt32(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
            }
            lines_.push_back("N" + std::to_string(printed) + words);
        }
        ++sequence_;
    }

    const EngravingSettings& settings_;
    const support::GcodeDialect& dialect_;
    std::string lifted_;
    std::string engraving_;
    std::int64_t sequence_;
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

bool fitLineLimit(const std::vector<std::string>& lines, const support::GcodeDialect& dialect) {
    return dialect.lineLimit == 0 || std::ranges::all_of(lines, [&](const std::string& line) {
               return line.size() <= dialect.lineLimit;
           });
}

} // namespace glyphmill
