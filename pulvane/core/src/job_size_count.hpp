#pragma once

#include "coordinate_words.hpp"
#include "pulvane/job_size.hpp"

namespace pulvane {

// The size of a job's program from its contours' words (roughing is null when the job is not
// finished), for a job that checkJob accepts.
JobSize countJobSize(const PulleyParameters& job, bool includeBore, const CoordinateWords* roughing,
                     const CoordinateWords& finishing);

} // namespace pulvane
