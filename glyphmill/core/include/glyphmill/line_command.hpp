#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/generate_result.hpp"
#include "glyphmill/glyph_source.hpp"
#include "glyphmill/text_block.hpp"

#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string_view>

namespace glyphmill {

// The text mode's values: the block's (its character height comes from the font), the program's
// settings (their millimetres flag follows the height), the turn and mirror of the whole text, and
// how far a flattened outline may stray from its curves.
struct LineOptions : BlockGeometry {
    EngravingSettings settings;
    bool mirror = false;     // left-right about X = 0, before the turn
    double rotate = 0;       // degrees counter-clockwise about the origin
    double tolerance = 0.02; // program units
};

// Engraves a text of one or more lines (separated by U+000A): the font is read once, every
// character is found by its shape (readTextFont) and interpreted, the text is laid out
// (placeText) and all points go into one program, in millimetres when a height is given. A
// character that the font lacks or that engraves nothing (blanks aside), has too many points or
// coordinates out of range stops the command and is named with its place. A text with nothing to
// engrave, a program too long for the line counter or for the dialect's line limit and a height
// that collapses every point are bad values. Nothing is written.
GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options);

// Where a streamed program goes: opened only once the text is known to make a sound program,
// then given every line (without its line end) and every point, in order. Its failures (a
// support::Error) end the command and reach the caller.
class ProgramTarget {
  public:
    virtual ~ProgramTarget() = default;
    virtual void open() = 0;
    virtual void writeLine(std::string_view line) = 0;
    virtual void addPoint(const EngravingPoint&) {}
};

// The command with a list of fonts (each character from the first that has it), its program
// written into the target as it is made: however long the text, the program is never held whole.
// The result carries neither program text nor points.
GenerateResult streamLineText(std::u32string_view text, std::span<const FontChoice> fonts,
                              const LineOptions& options, ProgramTarget& target);

// The same with a list of fonts: each character comes from the first that has it.
GenerateResult generateLineText(std::u32string_view text, std::span<const FontChoice> fonts,
                                const LineOptions& options);

// The same with an SHP font that is already open.
GenerateResult generateLineText(std::u32string_view text, std::istream& font,
                                const LineOptions& options);

} // namespace glyphmill
