#include "glyphmill/text_layout.hpp"

#include "glyphmill/text_block.hpp"

#include <vector>

namespace glyphmill {

LineLayout layOutLine(std::span<const LineGlyph> glyphs, const LineGeometry& geometry) {
    std::vector<GlyphShape> outlines;
    outlines.reserve(glyphs.size());
    for (const LineGlyph& glyph : glyphs) {
        outlines.push_back(glyph ? shapeFromStrokes(*glyph) : GlyphShape{});
    }
    std::vector<TextItem> items;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        if (glyphs[k]) {
            items.push_back({TextGlyph{&outlines[k]}, k});
        } else {
            items.push_back({TextBlank::Half, k});
        }
    }
    BlockGeometry line;
    static_cast<LineGeometry&>(line) = geometry;
    return placePaths(placeText(items, line).glyphs, PathJoin::Unjoined);
}

} // namespace glyphmill
