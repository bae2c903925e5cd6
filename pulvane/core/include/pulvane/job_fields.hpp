#pragma once

#include "pulvane/groove_catalogue.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace pulvane {

// The main window's job fields as the user typed them; every consumer converts the text it needs
// at the moment it needs it, so a typing error shows up where the value is used.
struct JobFields {
    // List position of the groove type, -1 when none is chosen.
    int grooveIndex = defaultGrooveIndex;
    std::string toothCount = "15";      // teeth
    std::string outsideDiameter;        // read-only display, see refreshOutsideDiameter
    std::string grooveArcDiameter;      // read-only display, see refreshGrooveArcDiameter
    std::string toothWidth = "12";      // axial width of the toothed rim
    std::string cutterDiameter = "3.0"; // cutter edge diameter
    std::string layerDepth = "0.2";     // depth cut per layer
    std::string feedRate = "200";       // feed of the moves in X/Y
    std::string zFeedRate = "3.0";      // feed of the moves down in Z
    std::string plungeHeight = "1";     // height where the rapid approach turns into feed
    std::string safeHeight = "20";      // height of rapid moves
    std::string boreDiameter = "6.35";  // centre bore
    bool finishing = false;             // rough with an allowance, then finish
    std::string allowance = "0.25";     // stock left by the roughing pass
};

// The fields as the window shows them after loading: defaults, with both displays computed.
JobFields loadJobFields();

// Strict conversions of the job values (a text that is not one number is an error, and so is a
// cutter diameter that is not above zero).
std::int16_t readToothCount(std::string_view text);
float readToolRadius(const JobFields& fields);
float readRoughingOffset(const JobFields& fields, float toolRadius);
float readBoreRadius(const JobFields& fields);

// The texts the preview's extent is made of: the displayed outside diameter, the roughing
// allowance and the cutter diameter.
struct PreviewExtentTexts {
    std::string outsideDiameter;
    std::string allowance;
    std::string cutterDiameter;
};
PreviewExtentTexts selectPreviewExtentTexts(const JobFields& fields);
float readPreviewExtent(const PreviewExtentTexts& texts);

// Display texts: the outside diameter Z * P / 3.1415 to 3 decimals (without the pitch-line
// offset), and twice the groove arc radius. Both fail on a text that does not convert.
std::string formatOutsideDiameter(std::string_view toothCountText, int grooveIndex);
std::string formatGrooveArcDiameter(int grooveIndex);

// The window's display refreshes; a failing one keeps the previous text and reports nothing.
void refreshOutsideDiameter(JobFields& fields);
void refreshGrooveArcDiameter(JobFields& fields);

} // namespace pulvane
