#pragma once

#include "pulvane/job_file.hpp"
#include "support/gcode_dialect.hpp"

#include <cstdint>

namespace pulvane {

// What a job's program holds, known before its first line is written: the lines and the bytes
// (CR LF included) exactly as writeJobCode writes them, the place of its last line in the
// numbering, counted without the 32-bit limit and before a dialect starts its numbers again, and
// its longest line (CR LF not included).
struct JobSize {
    std::uint64_t lines = 0;
    std::uint64_t bytes = 0;
    std::int64_t lastLineNumber = 0;
    std::size_t longestLine = 0;
};

// Measures the program of a job (PreparedJob::measure) without formatting its contour lines: per
// layer one height is formatted, the contours' words once; the cost grows with the layers, not
// with the lines.
JobSize measureJob(const PulleyParameters& job, bool includeBore, const JobContours& contours,
                   const support::GcodeDialect& dialect = support::classicDialect());

} // namespace pulvane
