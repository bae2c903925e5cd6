#pragma once

#include "pulvane/job_fields.hpp"

#include <cstdint>

namespace pulvane {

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

// Strict conversions of the fields; a text that does not convert fails with support::Error, and so
// does a value that makes a program no machine should run: a feed rate, Z feed rate, tooth width
// or cutter diameter that is not above zero.
PulleyParameters readPulleyParameters(const JobFields& fields);

} // namespace pulvane
