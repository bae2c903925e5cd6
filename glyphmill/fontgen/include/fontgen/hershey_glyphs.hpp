#pragma once

#include "fontgen/font_builder.hpp"

#include <map>
#include <string_view>
#include <vector>

namespace fontgen {

// One glyph of a Hershey font as the hersheytext package keeps it: strokes of points with Y
// pointing down (capitals from 1 to the baseline at 22), and half the glyph's advance.
struct HersheyGlyph {
    std::vector<DataStroke> strokes;
    int halfAdvance = 0;
};

// The glyphs '!' to '~' of one font of hersheytext.json (`fontKey`, such as "futural"): its
// "chars" list holds them in ASCII order from '!', each an SVG path of M and L commands ("d")
// and its half advance ("o"). Fails with an invalid-argument error when the text is not that.
std::map<char32_t, HersheyGlyph> readHersheyFont(std::string_view json, std::string_view fontKey);

// Grid units per Hershey unit, and where the Hershey baseline lies on the font's grid: capitals
// are then about 0.6 of the em high, as Latin letters beside Chinese characters are.
inline constexpr double kHersheyScale = 3.5;
inline constexpr double kHersheyBaseline = 18;

// The ASCII letters, digits and punctuation (shape numbers = their byte, advance = the Hershey
// advance) and the full-width punctuation of Chinese text (a whole em wide: the full-width forms
// of the ASCII punctuation, and ，。、；：！？“”‘’（）《》【】…—), all drawn from the glyphs.
std::vector<SourceCharacter> designLatinCharacters(const std::map<char32_t, HersheyGlyph>& glyphs);

} // namespace fontgen
