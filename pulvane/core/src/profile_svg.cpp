#include "pulvane/profile_svg.hpp"

#include "support/gcode_number.hpp"
#include "support/svg_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace pulvane {
namespace {

constexpr float marginMillimetres = 2;
// Thin enough for a laser cutter's kerf-free reference line, thick enough to see on paper.
constexpr const char* strokeWidth = "0.05";

std::string number(float value) {
    return support::formatGcodeSingle(value);
}

// SVG's Y points down; the machine's points up.
void appendPolyline(std::string& svg, const char* id, const char* colour,
                    std::span<const PathPoint> points) {
    if (points.empty()) {
        return;
    }
    svg.append("  <polyline id=\"").append(id).append("\" stroke=\"").append(colour);
    svg.append("\" points=\"");
    for (std::size_t i = 0; i < points.size(); ++i) {
        svg.append(i == 0 ? "" : " ").append(number(points[i].x)).append(",");
        svg.append(number(-points[i].y));
    }
    svg.append("\"/>\n");
}

void appendCircle(std::string& svg, const char* id, const char* colour,
                  std::span<const PathPoint> points, const char* dashes) {
    if (points.empty()) {
        return;
    }
    const float radius = std::hypot(points[0].x, points[0].y);
    svg.append("  <circle id=\"").append(id).append("\" stroke=\"").append(colour);
    svg.append("\" cx=\"0\" cy=\"0\" r=\"").append(number(radius)).append("\"");
    if (dashes != nullptr) {
        svg.append(" stroke-dasharray=\"").append(dashes).append("\"");
    }
    svg.append("/>\n");
}

} // namespace

std::string drawProfileSvg(const ToolPaths& paths) {
    support::DrawingBounds bounds;
    for (const auto* points :
         {&paths.nominalProfile, &paths.boreCircle, &paths.roughingPath, &paths.finishingPath}) {
        for (const PathPoint& p : *points) {
            bounds.include(p.x, p.y);
        }
    }

    std::string svg =
        support::startMillimetreSvg(bounds, marginMillimetres, "pulley profile, millimetres");
    svg.append(" <g fill=\"none\" stroke-width=\"").append(strokeWidth).append("\">\n");
    appendPolyline(svg, "outline", "#000000", paths.nominalProfile);
    appendPolyline(svg, "roughing", "#d07010", paths.roughingPath);
    appendPolyline(svg, "finishing", "#1040c0", paths.finishingPath);
    appendCircle(svg, "bore", "#000000", paths.boreCircle, nullptr);
    appendCircle(svg, "bore-tool-path", "#1040c0", paths.boreToolCircle, "0.4 0.2");
    svg.append(" </g>\n</svg>\n");
    return svg;
}

} // namespace pulvane
