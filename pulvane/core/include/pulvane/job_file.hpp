#pragma once

#include "pulvane/line_writer.hpp"
#include "pulvane/path_point.hpp"
#include "pulvane/progress.hpp"
#include "pulvane/pulley_parameters.hpp"

#include <filesystem>
#include <span>

namespace pulvane {

// The contours of the last complete tool-path run; the roughing list is empty when that run did
// not compute it.
struct JobContours {
    std::span<const PathPoint> roughing;
    std::span<const PathPoint> finishing;
};

// Refuses, with JobRefused, a job whose layered passes would never end or that asks for a
// roughing pass without a roughing contour.
void checkJob(const PulleyParameters& job, const JobContours& contours);

// The whole program, numbered from N100 without gaps: the header line, the bore (if asked for),
// the roughing contour (if the job is finished) and always the finishing contour.
void writeJobCode(LineWriter& out, const ProgressCallback& progress, const PulleyParameters& job,
                  bool includeBore, const JobContours& contours);

// Writes the program to a temporary file beside the target and puts it in the target's place
// only once it is complete, so that a failed or stopped run leaves an existing file as it was.
// Failures: JobRefused (before any file is opened), support::Error, WritingStopped.
void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours);

} // namespace pulvane
