#pragma once

#include "glyphmill/generate_result.hpp"
#include "glyphmill/glyph_source.hpp"
#include "glyphmill/text_block.hpp"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glyphmill {

// The characters a text looks up in its font, each once, in code order: all but blanks (U+0020,
// U+3000, which a font's comment lines would match) and line breaks (U+000A).
std::u32string wantedCharacters(std::u32string_view text);

// Why a text cannot be engraved: the first character, in the order of the text, that the font
// lacks, that engraves nothing, or that has too many points or coordinates out of range, named
// with its place in the text.
struct TextGlyphFailure {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;
};

using TextGlyphs = std::variant<std::vector<TextItem>, TextGlyphFailure>;

// The text as the layout takes it: glyphs from the source, blanks and line breaks.
TextGlyphs readTextGlyphs(std::u32string_view text, GlyphSource& source);

// Whether laying the text out needs the font's character height besides the block's values.
bool needsCharacterHeight(std::u32string_view text, const BlockGeometry& geometry);

// The numbered lines the program of the items will have, counted without laying them out.
std::uint64_t countTextLines(std::span<const TextItem> items);

} // namespace glyphmill
