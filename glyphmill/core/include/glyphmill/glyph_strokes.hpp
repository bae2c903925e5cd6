#pragma once

#include "glyphmill/stroke_table.hpp"

#include <filesystem>
#include <variant>

namespace glyphmill {

// Why a character gives no points.
enum class GlyphFailure {
    NotFound,           // no line of the font shows it
    TooManyPoints,      // its definition has more pairs than a StrokeTable holds
    CoordinateOverflow, // its running position leaves the 16-bit range
};

using GlyphStrokes = std::variant<StrokeTable, GlyphFailure>;

// The lookup and the interpreter, one after the other. A font that cannot be read fails with a
// file error.
GlyphStrokes readGlyphStrokes(const std::filesystem::path& fontFile, char32_t character);

} // namespace glyphmill
