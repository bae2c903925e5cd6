#pragma once

#include "glyphmill/placed_paths.hpp"
#include "glyphmill/plate_layout.hpp"
#include "glyphmill/text_block.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill {

// A text element's characters as its font gives them, with the font's character height.
struct ElementGlyphs {
    std::vector<TextItem> items;
    double characterHeight = 0;
};

// The placed paths of a plate in the order they are engraved; the frames' points live in `shapes`.
struct PlateDrawing {
    std::deque<std::vector<PathPoint>> shapes;
    std::vector<PlacedPath> paths;
};

// Adds one element's paths, placed and then moved by the plate's transform; `number` (from 1)
// goes into every path's index less one, to name the element. Text elements need their glyphs;
// the plate's height stands for a text's own when it has none. Arc text whose neighbouring
// characters would overlap is refused with a message naming the element.
std::optional<std::string> placeElement(const PlateElement& element, std::size_t number,
                                        const ElementGlyphs* glyphs, double plateHeight,
                                        const PlaneTransform& plate, PlateDrawing& drawing);

} // namespace glyphmill
