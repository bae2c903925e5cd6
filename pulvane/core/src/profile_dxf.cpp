#include "pulvane/profile_dxf.hpp"

#include "support/gcode_number.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace pulvane {
namespace {

// Layer names and AutoCAD colour numbers.
struct Layer {
    const char* name;
    int colour;
};
constexpr Layer outlineLayer{"OUTLINE", 7};
constexpr Layer toolPathLayer{"TOOLPATH", 5};
constexpr Layer roughingLayer{"ROUGHING", 30};
constexpr Layer boreLayer{"BORE", 1};
constexpr Layer flangeLayer{"FLANGE", 3};

// A DXF file is a list of group code and value pairs, one per line.
class DxfText {
  public:
    DxfText& group(int code, std::string_view value) {
        text_.append(std::to_string(code)).append("\r\n").append(value).append("\r\n");
        return *this;
    }
    DxfText& group(int code, int value) { return group(code, std::to_string(value)); }
    // Coordinates as the G-code writes them, so that both name the same points.
    DxfText& number(int code, float value) {
        return group(code, support::formatGcodeSingle(value));
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

void appendHeader(DxfText& dxf) {
    dxf.group(0, "SECTION").group(2, "HEADER");
    dxf.group(9, "$ACADVER").group(1, "AC1009");
    // Millimetres, for the readers that scale drawings on import.
    dxf.group(9, "$INSUNITS").group(70, 4);
    dxf.group(9, "$MEASUREMENT").group(70, 1);
    dxf.group(0, "ENDSEC");
}

void appendTables(DxfText& dxf, std::span<const Layer> layers) {
    dxf.group(0, "SECTION").group(2, "TABLES");
    dxf.group(0, "TABLE").group(2, "LTYPE").group(70, 1);
    dxf.group(0, "LTYPE").group(2, "CONTINUOUS").group(70, 0).group(3, "Solid line");
    dxf.group(72, 65).group(73, 0).group(40, "0.0");
    dxf.group(0, "ENDTAB");
    dxf.group(0, "TABLE").group(2, "LAYER").group(70, static_cast<int>(std::size(layers)) + 1);
    dxf.group(0, "LAYER").group(2, "0").group(70, 0).group(62, 7).group(6, "CONTINUOUS");
    for (const Layer& layer : layers) {
        dxf.group(0, "LAYER").group(2, layer.name).group(70, 0).group(62, layer.colour);
        dxf.group(6, "CONTINUOUS");
    }
    dxf.group(0, "ENDTAB");
    dxf.group(0, "ENDSEC");
}

// A contour as a closed polyline: its last point repeats the first, which the closed flag
// stands for.
void appendClosedPolyline(DxfText& dxf, const Layer& layer, std::span<const PathPoint> points) {
    if (points.size() < 2) {
        return;
    }
    dxf.group(0, "POLYLINE").group(8, layer.name).group(66, 1);
    dxf.group(10, "0.0").group(20, "0.0").group(30, "0.0").group(70, 1);
    for (const PathPoint& p : points.first(points.size() - 1)) {
        dxf.group(0, "VERTEX").group(8, layer.name);
        dxf.number(10, p.x).number(20, p.y).group(30, "0.0");
    }
    dxf.group(0, "SEQEND").group(8, layer.name);
}

void appendCircle(DxfText& dxf, const Layer& layer, float radius) {
    dxf.group(0, "CIRCLE").group(8, layer.name);
    dxf.group(10, "0.0").group(20, "0.0").group(30, "0.0").number(40, radius);
}

} // namespace

std::string drawProfileDxf(const ToolPaths& paths, const PulleyParameters& job, bool includeBore,
                           double flangeDiameter) {
    std::vector<Layer> layers = {outlineLayer, toolPathLayer, roughingLayer, boreLayer};
    if (flangeDiameter > 0) {
        layers.push_back(flangeLayer);
    }
    DxfText dxf;
    appendHeader(dxf);
    appendTables(dxf, layers);
    dxf.group(0, "SECTION").group(2, "ENTITIES");
    appendClosedPolyline(dxf, outlineLayer, paths.nominalProfile);
    appendClosedPolyline(dxf, toolPathLayer, paths.finishingPath);
    appendClosedPolyline(dxf, roughingLayer, paths.roughingPath);
    if (job.boreRadius > 0) {
        appendCircle(dxf, boreLayer, job.boreRadius);
    }
    if (includeBore) {
        // The radius the bore code cuts at.
        appendCircle(dxf, boreLayer, job.boreRadius - job.toolRadius);
    }
    if (flangeDiameter > 0) {
        appendCircle(dxf, flangeLayer, static_cast<float>(flangeDiameter / 2));
    }
    dxf.group(0, "ENDSEC").group(0, "EOF");
    return dxf.take();
}

} // namespace pulvane
