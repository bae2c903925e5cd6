#pragma once

#include "pulvane/path_point.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace pulvane {

// What the computations need to know of the preview picture: its outer size in pixels and the
// size of one screen pixel in millimetres (25.4 / pixels per inch).
struct PreviewSurface {
    float width = 825;
    float height = 529;
    float pixelSize = 25.4f / 96;
};

// The preview's colours, as red, green and blue.
struct PreviewColour {
    std::uint8_t red, green, blue;
};
inline constexpr PreviewColour outlineColour = {255, 255, 0};     // outline, bore, body fill
inline constexpr PreviewColour roughingColour = {0, 0, 255};      // roughing pass
inline constexpr PreviewColour finishingColour = {255, 255, 255}; // finishing pass, bore tool

// Half the displayed outside diameter plus the roughing allowance plus the whole cutter diameter,
// whether or not the pulley teeth are finished.
float computePreviewExtent(double outsideDiameter, double allowance, double cutterDiameter);

// PreviewScale: pixels per millimetre, found from 1 in steps of 0.01 until the extent fills half
// the picture's height. An extent that is not positive, or so small that the steps no longer
// change the scale, fails as an input error instead of searching for ever.
float computePreviewScale(float extent, const PreviewSurface& surface);

// A point in millimetres as a position in the picture, in pixels, y upward.
struct PreviewPosition {
    float x = 0;
    float y = 0;
};
PreviewPosition mapToPreview(PathPoint point, float scale, const PreviewSurface& surface);

// The scale text, "1:" and the millimetres one pixel shows.
std::string formatScaleText(float scale, const PreviewSurface& surface);

// A circle about the axis as the circle pass draws it: 629 points 0.01 rad apart, then point 0.
void computeCirclePoints(float radius, std::vector<PathPoint>& target);

// StepsPerYield: a pass lets pending events run every this many segments, 10 to the power of the
// animation-speed slider's value (0 to 6), rounded half to even.
std::int32_t computeStepsPerYield(int sliderValue);

// The flood-fill start, halfway between the bore and the root of gap 0 on its centre line.
struct PixelPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
PixelPosition computeFillPoint(float scale, float boreRadius, float rootRadius,
                               const PreviewSurface& surface);

} // namespace pulvane
