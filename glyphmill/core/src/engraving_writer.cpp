#include "glyphmill/engraving_writer.hpp"

#include "support/rounding.hpp"

#include <string>

namespace glyphmill {
namespace {

constexpr const char* kLifted = "Z0.5";
constexpr const char* kEngraving = "Z-0.5";

std::string moveLine(std::int32_t lineNumber, const StrokePoint& point, const char* z) {
    return "N" + std::to_string(lineNumber) + " G01 X" + std::to_string(point.x) + " Y" +
           std::to_string(point.y) + " " + z;
}

void emitMove(const StrokePoint& point, const char* z, EngravingState& state,
              const LineSink& sink) {
    sink(moveLine(state.lineNumber, point, z));
    state.lineNumber = support::checkedAdd32(state.lineNumber, 1);
}

} // namespace

void writeEngravingCode(const StrokeTable& table, EngravingState& state, const LineSink& sink) {
    const StrokePoint& first = table.at(1);
    sink("N0 G90 G01 X" + std::to_string(first.x) + " Y" + std::to_string(first.y) + " " + kLifted);
    for (int j = 2; j <= state.nextPoint - 1; ++j) {
        const StrokePoint& from = table.at(j - 1);
        const StrokePoint& to = table.at(j);
        // A pair that holds an unset pen writes nothing: the next line moves from wherever the tool
        // is.
        if (from.pen == PenDown && to.pen == PenUp) {
            emitMove(from, kLifted, state, sink);
            emitMove(to, kLifted, state, sink);
        } else if (from.pen == PenUp && to.pen == PenDown) {
            emitMove(from, kEngraving, state, sink);
            emitMove(to, kEngraving, state, sink);
        } else if (from.pen == PenUp && to.pen == PenUp) {
            emitMove(to, kLifted, state, sink);
        } else if (from.pen == PenDown && to.pen == PenDown) {
            emitMove(to, kEngraving, state, sink);
        }
    }
    sink("N" + std::to_string(state.lineNumber) + " M30");
}

} // namespace glyphmill
