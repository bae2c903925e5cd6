#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/generate_result.hpp"
#include "glyphmill/text_block.hpp"

#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>

namespace glyphmill {

// The text mode's values: the block's (its character height comes from the font), the program's
// settings (their millimetres flag follows the height), and the turn and mirror of the whole text.
struct LineOptions : BlockGeometry {
    EngravingSettings settings;
    bool mirror = false; // left-right about X = 0, before the turn
    double rotate = 0;   // degrees counter-clockwise about the origin
};

// Engraves a text of one or more lines (separated by U+000A): the font is read once, every
// character is found by its shape (readTextFont) and interpreted, the text is laid out
// (placeText) and all points go into one program, in millimetres when a height is given. A
// character that the font lacks or that engraves nothing (blanks aside), has too many points or
// coordinates out of range stops the command and is named with its place. A text with nothing to
// engrave, a program too long for the line counter and a height that collapses every point are
// bad values. Nothing is written.
GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options);

// The same with a font that is already open.
GenerateResult generateLineText(std::u32string_view text, std::istream& font,
                                const LineOptions& options);

} // namespace glyphmill
