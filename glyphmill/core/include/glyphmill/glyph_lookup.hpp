#pragma once

#include "glyphmill/engraving_state.hpp"

#include <filesystem>
#include <istream>

namespace glyphmill {

// Finds the first line of a GBK shape font that contains the character and gathers the lines after
// it, up to a line that starts with "*" or the end, into state.definitionText.
// Sets state.definitionFound to 1 when such a line exists.
void findGlyphDefinition(std::istream& font, char32_t character, EngravingState& state);

// The same from a file; a missing or unreadable file fails with a file error that names it.
void findGlyphDefinition(const std::filesystem::path& fontFile, char32_t character,
                         EngravingState& state);

} // namespace glyphmill
