#include "glyphmill/program_picture.hpp"

#include "support/gcode_number.hpp"
#include "support/svg_drawing.hpp"

#include <algorithm>

namespace glyphmill {
namespace {

constexpr float kMargin = 2;

std::string number(float value) {
    return support::formatGcodeSingle(value);
}

// SVG's Y points down; the machine's points up.
void appendSegment(std::string& svg, const ProgramMove& from, const ProgramMove& to) {
    svg.append("  <line x1=\"").append(number(from.x)).append("\" y1=\"");
    svg.append(number(-from.y)).append("\" x2=\"").append(number(to.x)).append("\" y2=\"");
    svg.append(number(-to.y)).append("\"/>\n");
}

} // namespace

std::string drawProgramSvg(std::span<const EngravingPoint> points) {
    const EngravingPoint start = points.empty() ? EngravingPoint{} : points.front();
    std::vector<ProgramMove> moves{{start.x, start.y, false}};
    const std::vector<ProgramMove> planned = planEngravingMoves(points);
    moves.insert(moves.end(), planned.begin(), planned.end());

    support::DrawingBounds bounds{start.x, start.x, start.y, start.y};
    for (const ProgramMove& move : moves) {
        bounds.include(move.x, move.y);
    }
    // Strokes in proportion to the drawing, so that a 5 mm plate and a 2 m banner both read.
    const float strokeWidth = std::max(bounds.width(kMargin), bounds.height(kMargin)) / 400;

    std::string svg =
        support::startMillimetreSvg(bounds, kMargin, "engraving program, millimetres");
    svg.append(" <g id=\"travel\" fill=\"none\" stroke=\"#d04040\" stroke-width=\"");
    svg.append(number(strokeWidth / 2)).append("\" stroke-dasharray=\"");
    svg.append(number(strokeWidth * 4)).append(" ").append(number(strokeWidth * 3)).append("\">\n");
    for (std::size_t j = 1; j < moves.size(); ++j) {
        if (!(moves[j - 1].engraving && moves[j].engraving)) {
            appendSegment(svg, moves[j - 1], moves[j]);
        }
    }
    svg.append(" </g>\n <g id=\"engraved\" fill=\"none\" stroke=\"#000000\" stroke-width=\"");
    svg.append(number(strokeWidth * 2)).append("\" stroke-linecap=\"round\">\n");
    for (std::size_t j = 1; j < moves.size(); ++j) {
        if (moves[j - 1].engraving && moves[j].engraving) {
            appendSegment(svg, moves[j - 1], moves[j]);
        }
    }
    svg.append(" </g>\n</svg>\n");
    return svg;
}

} // namespace glyphmill
