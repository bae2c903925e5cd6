#pragma once

#include "glyphmill/engraving_state.hpp"
#include "glyphmill/stroke_table.hpp"

#include <string_view>

namespace glyphmill {

// Reads every parenthesised pair of a shape body as a relative displacement, with the pen state
// taken from the codes just before it, until the end marker ),7,143.
// Fills positions 1 to state.nextPoint - 1 and resets penX, penY, lastPen and definitionFound.
// More than 100 pairs fail with a subscript-out-of-range error, a coordinate beyond 16 bits with
// an overflow error; in both cases the members are reset as after a complete parse.
StrokeTable parseStrokes(std::u32string_view body, EngravingState& state);

} // namespace glyphmill
