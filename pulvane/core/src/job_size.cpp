#include "pulvane/job_size.hpp"

#include "pulvane/prepared_job.hpp"

namespace pulvane {

JobSize measureJob(const PulleyParameters& job, bool includeBore, const JobContours& contours,
                   const support::GcodeDialect& dialect) {
    return PreparedJob(job, includeBore, contours, dialect).measure();
}

} // namespace pulvane
