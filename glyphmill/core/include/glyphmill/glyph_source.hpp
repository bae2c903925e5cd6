#pragma once

#include "glyphmill/generate_result.hpp"
#include "glyphmill/glyph_shape.hpp"
#include "glyphmill/outline_font.hpp"
#include "glyphmill/stroke_table.hpp"
#include "glyphmill/text_font.hpp"

#include <cstddef>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glyphmill {

// A font a text names: a file (an SHP font or a TrueType/OpenType font or collection, told by its
// content) with the face to take from a collection, or an installed family.
struct FontChoice {
    std::filesystem::path file;
    std::optional<std::string> family; // UTF-8; when set, the file is not used
    long index = 0;
};

// The fonts of a text, the first one the text's own and the rest its fallbacks, open: SHP fonts
// read for the wanted characters, outline fonts held open.
class FontList {
  public:
    struct Shape {
        TextFont font;
    };
    struct Outline {
        std::unique_ptr<OutlineFont> font;
    };
    struct Entry {
        std::variant<Shape, Outline> font;
        std::filesystem::path name; // the file, or the family, as messages name it
    };

    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    std::span<Entry> entries() { return entries_; }

  private:
    std::vector<Entry> entries_;
};

// Why a font could not be opened, to be said to the user (UTF-8).
struct FontOpenFailure {
    std::string message;
};

// Opens the fonts in order; wanted are the characters an SHP font is read for.
std::variant<FontList, FontOpenFailure> openFonts(std::span<const FontChoice> fonts,
                                                  std::u32string_view wanted);

// A character as the text layout takes it: an SHP blank, a character of the text's SHP font in
// its own units, or a shape in the text's units (an outline's paths, a fallback SHP font's points).
struct ShapeBlank {
    bool whole = false; // U+3000 advances by the whole character height, U+0020 by half
};
using SourcedGlyph = std::variant<ShapeBlank, const StrokeTable*, const GlyphShape*>;

// Why a character cannot be engraved: the command's outcome and the message that names the
// character with its place.
struct SourceFailure {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;
};

// Each character of a text from the first of its fonts that has it, made once however often it
// occurs: an SHP shape interpreted, an outline flattened to the tolerance. Units are the text's
// font units (the first font's character height or em); a fallback font's points are scaled so
// that its height or em matches.
class GlyphSource {
  public:
    // `programScale` turns the text's font units into program units (millimetres with a height),
    // `tolerance` is in program units.
    GlyphSource(FontList& fonts, double programScale, double tolerance);

    // The first font's character height (an SHP font's, when it gives one) or em.
    static std::optional<double> characterHeightOf(FontList& fonts);
    // Fallback fonts are scaled by their heights, so every font of a list of several must know
    // its own: the first that does not, or nothing.
    static std::optional<std::filesystem::path> fontWithoutHeight(FontList& fonts);

    // The character at `index` of the text. A blank that an SHP font is first to offer is a
    // ShapeBlank; an outline font's blank is its glyph.
    std::variant<SourcedGlyph, SourceFailure> glyphOf(char32_t character, std::size_t index);

  private:
    using Found = std::optional<std::variant<SourcedGlyph, SourceFailure>>;
    Found fromShapeFont(const TextFont& font, double scale, char32_t c, std::size_t index);
    Found fromOutlineFont(FontList::Entry& entry, double scale, char32_t c, std::size_t index);

    FontList& fonts_;
    double textUnits_ = 1; // the first font's height or em, when known
    double programScale_;
    double tolerance_;
    std::map<char32_t, SourcedGlyph> made_;
    std::map<char32_t, StrokeTable> strokes_;
    std::map<char32_t, GlyphShape> shapes_;
};

} // namespace glyphmill
