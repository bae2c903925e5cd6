#pragma once

#include "glyphmill/glyph_shape.hpp"
#include "glyphmill/placed_paths.hpp"
#include "glyphmill/stroke_table.hpp"
#include "glyphmill/text_layout.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace glyphmill {

// One character of a text, in the order of the text: a glyph, a blank (U+0020 advances by half
// the character height, U+3000 by a whole one) or a line break.
struct TextGlyph {
    const GlyphShape* shape = nullptr;
};
enum class TextBlank { Half, Whole };
struct TextLineBreak {};
struct TextItem {
    std::variant<TextGlyph, TextBlank, TextLineBreak> what;
    std::size_t index = 0; // place in the text, counted from 0, to name the character
};

enum class TextAlign { Left, Center, Right };

// The values a text is laid out by; the text mode, layout files and the plate window share them.
struct BlockGeometry : LineGeometry {
    double lineSpacing = 0; // between lines (or columns), after scaling
    TextAlign align = TextAlign::Left;
    bool vertical = false;
    // The top-left corner of the text's box; by default (0, one character height), which puts the
    // first character's origin where a single character has it.
    std::optional<double> left;
    std::optional<double> top;
    // The characters' X scale (narrow characters of seals); the spacing, the advances and the
    // columns' width scale with it.
    double widthFactor = 1;
};

// The text's frame as laid out, before any plane transform: along its lines the engraved extent,
// across them the lines' cells (each one character height tall, or wide for a column).
struct TextFrame {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

struct PlacedText {
    std::vector<PlacedPath> glyphs; // in the order of the text, blanks and breaks left out
    TextFrame frame;
};

// Lays a text out as lines (or, vertical, as columns from right to left, characters from top to
// bottom, each character one character height plus the spacing below the previous one and
// centred in its column by its own advance). Within a line each character starts where the pen
// of the previous one stopped and a line's k-th character is moved by k times the spacing. Lines
// stack downward at the character height plus the line spacing; each line's engraved extent is
// aligned against the widest line's, and the widest line starts at the box's left edge.
PlacedText placeText(std::span<const TextItem> items, const BlockGeometry& geometry);

// The placed text as the program's points, the tool lifted between characters.
LineLayout layOutText(std::span<const TextItem> items, const BlockGeometry& geometry);

// Whether the shape engraves anything: a point reached with the pen down from a point that has a
// pen state.
bool engravesSomething(const GlyphShape& shape);
bool engravesSomething(const StrokeTable& shape);

// What the line count of a shape depends on: its first and last pen and the lines between.
struct ShapeLines {
    std::int16_t firstPen = 0;
    std::int16_t lastPen = 0;
    std::uint64_t within = 0;
    bool empty = true;
};
ShapeLines countShapeLines(const GlyphShape& shape);
ShapeLines countShapeLines(const StrokeTable& shape);

// The numbered lines the engraving program of the chained shapes will have, counted without
// laying anything out (a text may be far too long for that).
class ProgramLineCounter {
  public:
    void add(const ShapeLines& shape);
    std::uint64_t lines() const { return lines_; }

  private:
    std::uint64_t lines_ = 0;
    std::optional<std::int16_t> lastPen_;
};

} // namespace glyphmill
