#include "glyphmill/engraving_writer.hpp"

#include "glyphmill/stroke_table.hpp"
#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

namespace glyphmill {
namespace {

class ProgramLines {
  public:
    explicit ProgramLines(const EngravingSettings& settings)
        : lifted_("Z" + support::formatGcodeSingle(settings.liftedHeight)),
          engraving_("Z" + support::formatGcodeSingle(-settings.engravingDepth)) {}

    void start(const EngravingPoint& point, const std::optional<float>& feed) {
        std::string line = "N0 G90 G01 " + coordinates(point) + " " + lifted_;
        if (feed) {
            line += " F" + support::formatGcodeSingle(*feed);
        }
        lines_.push_back(std::move(line));
    }
    void lifted(const EngravingPoint& point) { move(point, lifted_); }
    void engraving(const EngravingPoint& point) { move(point, engraving_); }
    std::vector<std::string> end() {
        lines_.push_back("N" + std::to_string(lineNumber_) + " M30");
        return std::move(lines_);
    }

  private:
    static std::string coordinates(const EngravingPoint& point) {
        return "X" + support::formatGcodeSingle(point.x) + " Y" +
               support::formatGcodeSingle(point.y);
    }
    void move(const EngravingPoint& point, const std::string& z) {
        lines_.push_back("N" + std::to_string(lineNumber_) + " G01 " + coordinates(point) + " " +
                         z);
        lineNumber_ = support::checkedAdd32(lineNumber_, 1);
    }

    std::string lifted_;
    std::string engraving_;
    std::int32_t lineNumber_ = 1;
    std::vector<std::string> lines_;
};

} // namespace

std::vector<std::string> writeEngravingCode(std::span<const EngravingPoint> points,
                                            const EngravingSettings& settings) {
    ProgramLines program(settings);
    program.start(points.empty() ? EngravingPoint{} : points.front(), settings.feed);
    for (std::size_t j = 1; j < points.size(); ++j) {
        const EngravingPoint& from = points[j - 1];
        const EngravingPoint& to = points[j];
        // A pair that holds an unset pen writes nothing: the next line moves from wherever the tool
        // is.
        if (from.pen == PenDown && to.pen == PenUp) {
            program.lifted(from);
            program.lifted(to);
        } else if (from.pen == PenUp && to.pen == PenDown) {
            program.engraving(from);
            program.engraving(to);
        } else if (from.pen == PenUp && to.pen == PenUp) {
            program.lifted(to);
        } else if (from.pen == PenDown && to.pen == PenDown) {
            program.engraving(to);
        }
    }
    return program.end();
}

} // namespace glyphmill
