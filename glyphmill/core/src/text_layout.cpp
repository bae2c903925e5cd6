#include "glyphmill/text_layout.hpp"

#include "support/rounding.hpp"

#include <cmath>
#include <limits>

namespace glyphmill {
std::optional<float> roundPlacedCoordinate(double value) {
    const double rounded = support::roundToDecimals(value, 3);
    if (!(std::fabs(rounded) <= std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(rounded);
}

LineLayout layOutLine(std::span<const LineGlyph> glyphs, const LineGeometry& geometry) {
    const double scale = geometry.height ? *geometry.height / geometry.characterHeight : 1.0;
    std::vector<EngravingPoint> points;
    double originX = 0;
    double originY = 0;
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        if (!glyphs[k]) {
            originX += geometry.characterHeight / 2;
            continue;
        }
        const StrokeTable& table = *glyphs[k];
        const double shift = static_cast<double>(k) * geometry.spacing;
        for (int position = 1; position <= table.size(); ++position) {
            const StrokePoint& point = table.at(position);
            const std::optional<float> x =
                roundPlacedCoordinate((originX + point.x) * scale + shift);
            const std::optional<float> y = roundPlacedCoordinate((originY + point.y) * scale);
            if (!x || !y) {
                return CoordinateOverflowAt{k};
            }
            points.push_back({*x, *y, point.pen});
        }
        if (table.size() > 0) {
            originX += table.at(table.size()).x;
            originY += table.at(table.size()).y;
        }
    }
    return points;
}

} // namespace glyphmill
