#pragma once

#include "glyphmill/engraving_state.hpp"
#include "glyphmill/stroke_table.hpp"

#include <functional>
#include <string_view>

namespace glyphmill {

// Receives each G-code line, without its line end, in program order.
using LineSink = std::function<void(std::string_view line)>;

// Turns the points 1 to state.nextPoint - 1 into straight G01 moves: Z0.5 to travel, Z-0.5 to
// engrave. Leaves state.lineNumber at the number of the last line (the M30 line).
void writeEngravingCode(const StrokeTable& table, EngravingState& state, const LineSink& sink);

} // namespace glyphmill
