#pragma once

#include <string>
#include <string_view>

namespace support {

// The extent of a drawing in millimetres, Y pointing up as on the machine.
struct DrawingBounds {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;

    void include(float x, float y);
    float width(float margin) const { return right - left + 2 * margin; }
    float height(float margin) const { return top - bottom + 2 * margin; }
};

// The start of an SVG picture of the bounds with a margin around them, in millimetres: the XML
// declaration, the svg element and the title. SVG's Y points down, the machine's up: the view box
// is that of the drawing turned over, so the coordinates inside are written with Y negated.
std::string startMillimetreSvg(const DrawingBounds& bounds, float margin, std::string_view title);

} // namespace support
