#pragma once

#include "pulvane/line_writer.hpp"
#include "pulvane/progress.hpp"
#include "pulvane/pulley_parameters.hpp"

#include <cstdint>

namespace pulvane {

// Refuses, with JobRefused, a bore whose layered passes would never end or whose cutter path
// radius, bore radius - tool radius, is not above zero.
void checkBoreCode(const PulleyParameters& job);

// WriteBoreCode: mills the centre bore as a circle of radius bore radius - tool radius, two
// counter-clockwise half-circle arcs per layer, down to the tooth width. lineNumber is the number
// of the next line and is raised by one per line; every line is reported to progress.
void writeBoreCode(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress,
                   const PulleyParameters& job);

} // namespace pulvane
