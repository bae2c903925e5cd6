#pragma once

#include "pulvane/job_fields.hpp"
#include "pulvane/pulley_body.hpp"
#include "support/gcode_dialect.hpp"

#include <optional>
#include <string>
#include <vector>

namespace pulvane::cli {

enum class ContourChoice { None, Nominal, Roughing, Finishing };

// One invocation: the window's fields as typed, the bore box, and what to produce.
struct Invocation {
    JobFields fields;
    bool includeBore = true;
    std::optional<std::string> outputPath; // UTF-8
    std::optional<std::string> svgPath;    // UTF-8
    std::optional<std::string> dxfPath;    // UTF-8
    std::optional<std::string> stlPath;    // UTF-8
    ContourChoice contour = ContourChoice::None;
    PulleyBody body; // the STL's flanges and hub, the DXF's flange
    // The G-code's dialect (--dialect), without line numbers with --line-numbers off.
    support::GcodeDialect dialect = support::classicDialect();
    bool lineNumbers = true; // --line-numbers; off takes them out of the dialect
    bool help = false;
};

// Reads the arguments after the program name; a malformed command line fails with
// std::invalid_argument naming the problem.
Invocation parseCommandLine(const std::vector<std::string>& arguments);

// The options with their meanings and the defaults of the job fields.
std::string composeUsageText();

} // namespace pulvane::cli
