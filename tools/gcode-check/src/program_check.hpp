#pragma once

#include "support/gcode_dialect.hpp"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace gcode_check {

// One thing the dialect's control refuses or runs dangerously, at a line of the file (from 1).
struct Finding {
    std::size_t line = 0;
    std::string rule;
};

// Reads a program (lines ending LF or CR LF; comments in parentheses or after ";") and holds every
// line against the dialect: its length, its line number's range, numbers without a decimal point
// where the control scales them, a cutting move before any feed, words and G/M codes the control
// does not know, tool changes and reference returns where it has none, arcs whose radius cannot
// reach their end or whose radii at both ends disagree beyond the control's tolerance, I/J arcs
// where a setting decides how they are read, and at the end a missing program end or "%".
std::vector<Finding> checkProgram(std::istream& program, const support::GcodeDialect& dialect);

} // namespace gcode_check
