#include "glyphmill/glyph_outline.hpp"

namespace glyphmill {

GlyphOutline outlineOfStrokes(const StrokeTable& shape) {
    GlyphOutline outline;
    outline.points.reserve(static_cast<std::size_t>(shape.size()));
    for (int position = 1; position <= shape.size(); ++position) {
        const StrokePoint& point = shape.at(position);
        outline.points.push_back(
            {static_cast<double>(point.x), static_cast<double>(point.y), point.pen});
    }
    if (shape.size() > 0) {
        outline.advanceX = shape.at(shape.size()).x;
        outline.advanceY = shape.at(shape.size()).y;
    }
    return outline;
}

} // namespace glyphmill
