#pragma once

#include "pulvane/job_fields.hpp"

#include <cstdint>
#include <string_view>

namespace pulvane {

// Every conversion of a job text to the value it stands for. All of them are strict: a text that
// is not one number fails with support::Error, and so does a value that makes a program no
// machine should run (see each function).

// Rounded to the nearest integer, halves to even: the tooth count and the two feed rates.
std::int16_t readInt16(std::string_view text);

// Half the cutter diameter; a cutter diameter that is not above zero fails.
float readToolRadius(const JobFields& fields);
float readRoughingOffset(const JobFields& fields, float toolRadius);
float readBoreRadius(const JobFields& fields);

// The preview's extent from the texts it is made of (see selectPreviewExtentTexts).
float readPreviewExtent(const PreviewExtentTexts& texts);

// The job values the output dialog copies from the main window when it opens.
struct PulleyParameters {
    std::int16_t feedRate = 0;
    std::int16_t zFeedRate = 0;
    float layerDepth = 0;
    float safeHeight = 0;
    float plungeHeight = 0;
    float boreRadius = 0;
    float toolRadius = 0;
    float toothWidth = 0;
    bool finishing = false;
};

// Besides the texts that do not convert, a feed rate, Z feed rate, tooth width or cutter diameter
// that is not above zero fails.
PulleyParameters readPulleyParameters(const JobFields& fields);

} // namespace pulvane
