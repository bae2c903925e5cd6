#pragma once

#include "glyphmill/glyph_outline.hpp"
#include "glyphmill/glyph_strokes.hpp"

#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

namespace glyphmill {

using GlyphFound = std::variant<const GlyphOutline*, GlyphFailure>;

// Where the layout gets a character's glyph: its paths and advance in font units, from one font
// read once. Big fonts today; any font that gives paths and advances fits behind it.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The font's character height in font units, when the font states one.
    virtual std::optional<double> characterHeight() const = 0;
    // The glyph of a character, or why the font has none; the glyph lives as long as the source.
    virtual GlyphFound findGlyph(char32_t character) = 0;
};

// A big font's wanted characters, found by shape (readTextFont) and interpreted on first use.
// A font that cannot be read fails as readTextFont does.
std::unique_ptr<GlyphSource> openGlyphSource(const std::filesystem::path& fontFile,
                                             std::u32string_view wanted);
std::unique_ptr<GlyphSource> openGlyphSource(std::istream& font, std::u32string_view wanted);

} // namespace glyphmill
