#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/program_writer.hpp"

namespace pulvane {

// Refuses, with JobRefused, a bore whose layered passes would never end or whose cutter path
// radius, bore radius - tool radius, is not above zero.
void checkBoreCode(const PulleyParameters& job);

// WriteBoreCode: mills the centre bore as a circle of radius bore radius - tool radius, two
// counter-clockwise half-circle arcs per layer, down to the tooth width, numbering on from the
// program's next line; every line is shown.
void writeBoreCode(ProgramLines& program, const PulleyParameters& job);

} // namespace pulvane
