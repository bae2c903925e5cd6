#include "glyphmill/plate_elements.hpp"

#include "glyphmill/plate_shapes.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace glyphmill {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    return std::string(buffer, end);
}

class ElementPlacer {
  public:
    ElementPlacer(std::size_t number, const ElementGlyphs* glyphs, double plateHeight,
                  const PlaneTransform& plate, PlateDrawing& drawing)
        : number_(number), glyphs_(glyphs), plateHeight_(plateHeight), plate_(plate),
          drawing_(drawing) {}

    std::optional<std::string> operator()(const TextElement& block) {
        BlockGeometry geometry;
        geometry.characterHeight = glyphs_->characterHeight;
        geometry.height = block.look.height.value_or(plateHeight_);
        geometry.spacing = block.spacing;
        geometry.lineSpacing = block.lineSpacing;
        geometry.align = block.align;
        geometry.vertical = block.vertical;
        geometry.left = 0;
        geometry.top = 0;
        geometry.widthFactor = block.look.widthFactor;
        PlacedText text = placeText(glyphs_->items, geometry);
        const TextFrame& frame = text.frame;
        const double referenceX = block.align == TextAlign::Left ? frame.left
                                  : block.align == TextAlign::Right
                                      ? frame.right
                                      : (frame.left + frame.right) / 2;
        const double referenceY = (frame.bottom + frame.top) / 2;
        double fit = 1;
        if (block.fit) {
            const double width = frame.right - frame.left;
            const double height = frame.top - frame.bottom;
            if (width > 0) {
                fit = std::min(fit, block.fit->x / width);
            }
            if (height > 0) {
                fit = std::min(fit, block.fit->y / height);
            }
        }
        const PlaneTransform place = plate_.after(PlaneTransform::shift(block.at.x, block.at.y))
                                         .after(PlaneTransform::turn(block.rotate))
                                         .after(PlaneTransform::scale(fit))
                                         .after(PlaneTransform::shift(-referenceX, -referenceY));
        for (PlacedPath& glyph : text.glyphs) {
            glyph.placement.plane = place;
            glyph.index = number_ - 1;
            drawing_.paths.push_back(glyph);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const ArcTextElement& arc) {
        const double height = arc.look.height.value_or(plateHeight_);
        const double scale = height / glyphs_->characterHeight;
        const double scaleX = scale * arc.look.widthFactor;
        // Each character's box: its advance wide, one character height tall.
        std::vector<double> widths;
        std::vector<const GlyphShape*> shapes;
        for (const TextItem& item : glyphs_->items) {
            if (std::holds_alternative<TextLineBreak>(item.what)) {
                return elementName(number_) + ": \"text\" of an arc is one line";
            }
            if (const auto* blank = std::get_if<TextBlank>(&item.what)) {
                widths.push_back(glyphs_->characterHeight * (*blank == TextBlank::Half ? 0.5 : 1) *
                                 scaleX);
                shapes.push_back(nullptr);
            } else {
                const GlyphShape* shape = std::get<TextGlyph>(item.what).shape;
                widths.push_back(shape->advanceX * scaleX);
                shapes.push_back(shape);
            }
        }
        if (std::optional<std::string> overlap = checkArcSpread(arc, widths, height)) {
            return overlap;
        }
        const std::size_t count = widths.size();
        const double step = count > 1 ? (arc.to - arc.from) / static_cast<double>(count - 1) : 0;
        // From a larger to a smaller angle the text reads clockwise, tops outward; the other way
        // counter-clockwise, tops toward the centre.
        const double upright = arc.from > arc.to || count == 1 ? -90 : 90;
        for (std::size_t i = 0; i < count; ++i) {
            if (shapes[i] == nullptr) {
                continue;
            }
            const double angle = arc.from + step * static_cast<double>(i);
            const double cx = arc.at.x + arc.radius * std::cos(angle * kDegree);
            const double cy = arc.at.y + arc.radius * std::sin(angle * kDegree);
            PlacedPath glyph{shapes[i]->points, {}, number_ - 1};
            glyph.placement.scaleX = scaleX;
            glyph.placement.scaleY = scale;
            glyph.placement.alongX = -widths[i] / 2;
            glyph.placement.alongY = -height / 2;
            glyph.placement.plane = plate_.after(PlaneTransform::shift(cx, cy))
                                        .after(PlaneTransform::turn(angle + upright));
            drawing_.paths.push_back(glyph);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const CircleElement& circle) {
        addShape(drawCircle(circle.radius), circle.at);
        if (circle.inner) {
            addShape(drawCircle(circle.radius - *circle.inner), circle.at);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const EllipseElement& ellipse) {
        addShape(drawEllipse(ellipse.size.x, ellipse.size.y, 0), ellipse.at);
        if (ellipse.inner) {
            addShape(drawEllipse(ellipse.size.x, ellipse.size.y, *ellipse.inner), ellipse.at);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const RectangleElement& rectangle) {
        addShape(drawRectangle(rectangle.size.x, rectangle.size.y, rectangle.corner), rectangle.at);
        if (rectangle.inner) {
            const double inner = *rectangle.inner;
            addShape(drawRectangle(rectangle.size.x - 2 * inner, rectangle.size.y - 2 * inner,
                                   std::max(0.0, rectangle.corner - inner)),
                     rectangle.at);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const StarElement& star) {
        for (std::vector<PathPoint>& path : drawStar(star.radius, star.fill.value_or(0))) {
            addShape(std::move(path), star.at);
        }
        return std::nullopt;
    }

    std::optional<std::string> operator()(const LineElement& line) {
        addShape({{line.from.x, line.from.y, PenUp}, {line.to.x, line.to.y, PenDown}}, {});
        return std::nullopt;
    }

  private:
    void addShape(std::vector<PathPoint> points, const PlatePoint& at) {
        const std::vector<PathPoint>& kept = drawing_.shapes.emplace_back(std::move(points));
        PlacedPath path{kept, {}, number_ - 1};
        path.placement.plane = plate_.after(PlaneTransform::shift(at.x, at.y));
        drawing_.paths.push_back(path);
    }

    // The angle two neighbouring boxes need on the circle: their facing sides must not cross
    // nearer the centre, where their inner corners come closest.
    static double neededStep(const std::vector<double>& widths, double factor, double inner) {
        double needed = 0;
        for (std::size_t i = 1; i < widths.size(); ++i) {
            needed = std::max(needed, std::atan(factor * widths[i - 1] / 2 / inner) +
                                          std::atan(factor * widths[i] / 2 / inner));
        }
        return needed;
    }

    std::optional<std::string> checkArcSpread(const ArcTextElement& arc,
                                              const std::vector<double>& widths,
                                              double height) const {
        if (widths.size() < 2) {
            return std::nullopt;
        }
        const std::string name = elementName(number_);
        const double inner = arc.radius - height / 2;
        if (inner <= 0) {
            return name + ": \"arc.radius\" " + fixed(arc.radius, 3) +
                   " leaves no room for characters " + fixed(height, 3) +
                   " high: it must be more than " + fixed(height / 2, 3);
        }
        const auto gaps = static_cast<double>(widths.size() - 1);
        const double step = std::abs(arc.to - arc.from) / gaps * kDegree;
        const double needed = neededStep(widths, 1, inner);
        // A hair of tolerance, so that the spread this message names is taken.
        if (needed <= step * (1 + 1e-12)) {
            return std::nullopt;
        }
        // The largest factor of the current widths that fits, by halving: the need grows with it.
        double low = 0;
        double high = 1;
        for (int i = 0; i < 60; ++i) {
            const double middle = (low + high) / 2;
            (neededStep(widths, middle, inner) <= step ? low : high) = middle;
        }
        const double spread = std::ceil(needed * gaps / kDegree * 10) / 10;
        const double widthFactor = std::floor(arc.look.widthFactor * low * 100) / 100;
        std::string message = name + ": neighbouring characters overlap at \"arc.radius\" " +
                              fixed(arc.radius, 3) + " over " +
                              fixed(std::abs(arc.to - arc.from), 1) + " degrees: ";
        if (spread < 360) {
            message += "\"arc.from\" to \"arc.to\" must span at least " + fixed(spread, 1) +
                       " degrees, or ";
        }
        return message + "\"width_factor\" be at most " + fixed(widthFactor, 2);
    }

    std::size_t number_;
    const ElementGlyphs* glyphs_;
    double plateHeight_;
    const PlaneTransform& plate_;
    PlateDrawing& drawing_;
};

} // namespace

std::optional<std::string> placeElement(const PlateElement& element, std::size_t number,
                                        const ElementGlyphs* glyphs, double plateHeight,
                                        const PlaneTransform& plate, PlateDrawing& drawing) {
    return std::visit(ElementPlacer(number, glyphs, plateHeight, plate, drawing), element);
}

} // namespace glyphmill
