#pragma once

#include "glyphmill/stroke_table.hpp"

#include <string_view>
#include <variant>

namespace glyphmill {

// Why a shape body gives no points.
enum class StrokeError {
    TooManyPoints,      // more pairs than a StrokeTable holds
    CoordinateOverflow, // a running position beyond the 16-bit range
};

// The points of one character, or why there are none.
using StrokeParse = std::variant<StrokeTable, StrokeError>;

// Reads every parenthesised pair of a shape body as a relative displacement, with the pen state
// taken from the codes just before it, until the end marker ),7,143. The pen starts at (0, 0),
// lifted, for every body, so that characters never depend on each other.
StrokeParse parseStrokes(std::u32string_view body);

} // namespace glyphmill
