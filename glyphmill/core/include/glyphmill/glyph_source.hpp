#pragma once

#include "glyphmill/glyph_shape.hpp"
#include "glyphmill/glyph_strokes.hpp"
#include "glyphmill/outline_font.hpp"

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glyphmill {

// What a source answers besides a glyph and GlyphFailure's reasons: an SHP font's blank (U+0020,
// U+3000), which has no glyph and advances by its share of the character height; an SHP shape that
// engraves nothing; an outline that the tolerance would cut into more than kMaxOutlinePoints
// points; a font that failed while reading the glyph, the message naming the font and saying why
// (UTF-8).
struct BlankByHeight {};
struct GlyphEmpty {};
struct GlyphTooFine {};
struct GlyphFontFault {
    std::string message;
};
using GlyphFound = std::variant<const GlyphShape*, BlankByHeight, GlyphFailure, GlyphEmpty,
                                GlyphTooFine, GlyphFontFault>;

// Where the layout gets a character's glyph: its paths and advance in font units, from fonts read
// once. Big fonts and outline fonts sit behind it alike, and a text's fallback fonts are a source
// that asks the next font for what the one before lacks.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The font's character height in font units (an outline font's em), when the font states one.
    virtual std::optional<double> characterHeight() const = 0;
    // How many program units a font unit makes, before any glyph is asked for: outline fonts
    // flatten their curves to a tolerance in program units. Sources of straight lines ignore it.
    virtual void setProgramScale(double /*programUnitsPerFontUnit*/) {}
    // The glyph of a character, or why the font has none; the glyph lives as long as the source.
    virtual GlyphFound findGlyph(char32_t character) = 0;
};

// A big font's wanted characters, found by shape (readTextFont) and interpreted on first use.
// A font that cannot be read fails as readTextFont does.
std::unique_ptr<GlyphSource> openGlyphSource(const std::filesystem::path& fontFile,
                                             std::u32string_view wanted);
std::unique_ptr<GlyphSource> openGlyphSource(std::istream& font, std::u32string_view wanted);

// An outline font's characters, each flattened to `tolerance` (program units) on first use, each
// closed contour engraved on its own. `name` (the file or the family) names the font in messages.
std::unique_ptr<GlyphSource> openOutlineGlyphSource(std::unique_ptr<OutlineFont> font,
                                                    std::filesystem::path name, double tolerance);

// A font a text names: a file (an SHP font or a TrueType/OpenType font or collection, told by its
// content) with the face to take from a collection, or an installed family.
struct FontChoice {
    std::filesystem::path file;
    std::optional<std::string> family; // UTF-8; when set, the file is not used
    long index = 0;
};

// Why a text's fonts could not be opened, to be said to the user (UTF-8).
struct FontOpenFailure {
    std::string message;
};

// The first font's name in messages: its file, or its family.
std::filesystem::path fontName(const FontChoice& font);

// The fonts of a text opened in order, the first one the text's own and the rest its fallbacks,
// as one source: each character comes from the first font that has it (a big font has every
// blank), in the first font's units, a fallback font's glyphs scaled so that its character height
// or em matches the first's. Big fonts are read for the wanted characters, outline fonts held
// open. Fallbacks are scaled by their heights, so with fallbacks every font must state one.
using OpenedFonts = std::variant<std::unique_ptr<GlyphSource>, FontOpenFailure>;
OpenedFonts openFontSources(std::span<const FontChoice> fonts, std::u32string_view wanted,
                            double tolerance);

} // namespace glyphmill
