#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/glyph_shape.hpp"
#include "glyphmill/stroke_table.hpp"
#include "glyphmill/text_layout.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace glyphmill {

// One character of a text, in the order of the text: a shape, a blank (U+0020 advances by half
// the character height, U+3000 by a whole one) or a line break.
struct TextGlyph {
    const StrokeTable* shape = nullptr;
    const GlyphShape* outline = nullptr; // instead of shape: a character of an outline font
    GlyphView view() const { return shape != nullptr ? GlyphView(shape) : GlyphView(outline); }
};
enum class TextBlank { Half, Whole };
struct TextLineBreak {};
struct TextItem {
    std::variant<TextGlyph, TextBlank, TextLineBreak> what;
    std::size_t index = 0; // place in the text, counted from 0, to name the character
};

enum class TextAlign { Left, Center, Right };

struct BlockGeometry {
    double characterHeight = 0;   // font units
    std::optional<double> height; // scales the character height to this (millimetres)
    double spacing = 0;           // between neighbouring characters of a line, after scaling
    double lineSpacing = 0;       // between lines (or columns), after scaling
    TextAlign align = TextAlign::Left;
    bool vertical = false;
    // The top-left corner of the text's box; by default (0, one character height), which puts the
    // first character's origin where a single character has it.
    std::optional<double> left;
    std::optional<double> top;
};

// Lays a text out as lines (or, vertical, as columns from right to left, characters from top to
// bottom, each character one character height plus the spacing below the previous one and
// centred in its column by its own advance) and chains all characters into one list of points,
// with the tool lifted between characters. Within a line each character starts where the pen of
// the previous one stopped, as layOutLine does, and a line's k-th character is moved by k times
// the spacing. Lines stack downward at the character height plus the line spacing; each line's
// engraved extent is aligned against the widest line's, and the widest line starts at the box's
// left edge. Coordinates are rounded as layOutLine rounds them.
LineLayout layOutText(std::span<const TextItem> items, const BlockGeometry& geometry);

// The same, handing each point on as it is placed instead of keeping them all. On an overflow
// the points before the failing character have been handed on.
using PointOut = std::function<void(const EngravingPoint&)>;
std::optional<CoordinateOverflowAt> layOutText(std::span<const TextItem> items,
                                               const BlockGeometry& geometry, const PointOut& out);

// Whether the shape engraves anything: a point reached with the pen down from a point that has a
// pen state.
bool engravesSomething(const StrokeTable& shape);

// What the line count of a shape depends on: its first and last pen and the lines between.
struct ShapeLines {
    std::int16_t firstPen = 0;
    std::int16_t lastPen = 0;
    std::uint64_t within = 0;
    bool empty = true;
};
ShapeLines countShapeLines(const StrokeTable& shape);
ShapeLines countShapeLines(const GlyphShape& shape);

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
