#include "support/svg_drawing.hpp"

#include "support/gcode_number.hpp"

#include <algorithm>

namespace support {

void DrawingBounds::include(float x, float y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
}

std::string startMillimetreSvg(const DrawingBounds& bounds, float margin, std::string_view title) {
    const std::string width = formatGcodeSingle(bounds.width(margin));
    const std::string height = formatGcodeSingle(bounds.height(margin));
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg.append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"").append(width);
    svg.append("mm\" height=\"").append(height).append("mm\" viewBox=\"");
    svg.append(formatGcodeSingle(bounds.left - margin)).append(" ");
    svg.append(formatGcodeSingle(-bounds.top - margin)).append(" ");
    svg.append(width).append(" ").append(height).append("\">\n");
    svg.append(" <title>").append(title).append("</title>\n");
    return svg;
}

} // namespace support
