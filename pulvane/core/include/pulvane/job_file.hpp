#pragma once

#include "pulvane/job_values.hpp"
#include "pulvane/line_writer.hpp"
#include "pulvane/path_point.hpp"
#include "pulvane/progress.hpp"
#include "support/file_replacement.hpp"
#include "support/gcode_dialect.hpp"

#include <filesystem>
#include <span>

namespace pulvane {

// The contours of the last complete tool-path run; the roughing list is empty when that run did
// not compute it.
struct JobContours {
    std::span<const PathPoint> roughing;
    std::span<const PathPoint> finishing;
};

class PreparedJob;
struct JobSize;

// The number of a job's first line, the header.
inline constexpr std::int32_t firstJobLineNumber = 100;

// Refuses, with JobRefused, a job whose layered passes would never end, whose bore (when written)
// has no cutter path, or that asks for a roughing pass without a roughing contour.
void checkJob(const PulleyParameters& job, bool includeBore, const JobContours& contours);

// The whole program, numbered from N100 without gaps: the header line, the bore (if asked for),
// the roughing contour (if the job is finished) and always the finishing contour. The job is
// checked (PreparedJob) before the first line.
// In another dialect the program takes that dialect's form, its moves unchanged.
void writeJobCode(LineWriter& out, const ProgressCallback& progress, const PulleyParameters& job,
                  bool includeBore, const JobContours& contours,
                  const support::GcodeDialect& dialect = support::classicDialect());

// Writes the program of a prepared job (`size` is its measure()) to the output and commits it; a
// program numbered past the 32-bit limit, or with a line too long for its dialect, fails before
// its first line (PreparedJob::checkSize).
// Formatting and writing overlap (the output is written on a thread of its own).
void writeJob(support::OutputSink& out, const ProgressCallback& progress,
              const PreparedJob& prepared, const JobSize& size);

// Checks and measures the job, then replaces the target with its program through a
// support::FileReplacement: the target is refused before the first line (an empty path, a
// folder, a missing folder, a read-only file, a disk without room for the whole program, the
// message naming its size), and a failed or stopped run leaves an existing file as it was.
// The target's file name is the program's name in the dialects that carry one.
// Failures: JobRefused, support::Error, WritingStopped.
void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours,
                  const support::GcodeDialect& dialect = support::classicDialect());

} // namespace pulvane
