#include "glyphmill/glyph_shape.hpp"

namespace glyphmill {

GlyphShape shapeFromPaths(std::span<const FlatPath> paths, double advance, double scale) {
    GlyphShape shape;
    for (const FlatPath& path : paths) {
        std::int16_t pen = PenUp;
        for (const FlatPoint& point : path) {
            shape.points.push_back({point.x * scale, point.y * scale, pen});
            pen = PenDown;
        }
    }
    shape.advanceX = advance * scale;
    return shape;
}

GlyphShape shapeFromStrokes(const StrokeTable& strokes, double scale) {
    GlyphShape shape;
    shape.points.reserve(static_cast<std::size_t>(strokes.size()));
    for (int j = 1; j <= strokes.size(); ++j) {
        const StrokePoint& point = strokes.at(j);
        shape.points.push_back({point.x * scale, point.y * scale, point.pen});
    }
    if (!shape.points.empty()) {
        shape.advanceX = shape.points.back().x;
        shape.advanceY = shape.points.back().y;
    }
    return shape;
}

GlyphShape scaleShape(const GlyphShape& shape, double scale) {
    GlyphShape scaled{{}, shape.advanceX * scale, shape.advanceY * scale};
    scaled.points.reserve(shape.points.size());
    for (const PathPoint& point : shape.points) {
        scaled.points.push_back({point.x * scale, point.y * scale, point.pen});
    }
    return scaled;
}

} // namespace glyphmill
