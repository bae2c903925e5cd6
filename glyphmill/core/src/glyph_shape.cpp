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

int GlyphView::size() const {
    return strokes_ != nullptr ? strokes_->size() : static_cast<int>(shape_->points.size());
}

GlyphPoint GlyphView::at(int position) const {
    if (strokes_ != nullptr) {
        const StrokePoint& point = strokes_->at(position);
        return {static_cast<double>(point.x), static_cast<double>(point.y), point.pen};
    }
    return shape_->points[static_cast<std::size_t>(position - 1)];
}

GlyphPoint GlyphView::advance() const {
    if (strokes_ != nullptr) {
        return size() > 0 ? at(size()) : GlyphPoint{};
    }
    return {shape_->advanceX, shape_->advanceY, PenNotSet};
}

} // namespace glyphmill
