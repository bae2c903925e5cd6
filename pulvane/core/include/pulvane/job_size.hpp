#pragma once

#include "pulvane/job_file.hpp"

#include <cstdint>

namespace pulvane {

// What a job's program holds, known before its first line is written: the lines and the bytes
// (CR LF included) exactly as writeJobCode writes them, and the number of its last line, counted
// without the 32-bit limit of the numbering.
struct JobSize {
    std::uint64_t lines = 0;
    std::uint64_t bytes = 0;
    std::int64_t lastLineNumber = 0;
};

// Measures the program of a job that checkJob accepts, without formatting its contour lines: per
// layer one height is formatted, the contour's words once; the cost grows with the layers, not
// with the lines.
JobSize measureJob(const PulleyParameters& job, bool includeBore, const JobContours& contours);

} // namespace pulvane
