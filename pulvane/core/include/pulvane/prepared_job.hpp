#pragma once

#include "pulvane/job_file.hpp"
#include "pulvane/job_size.hpp"

#include <memory>

namespace pulvane {

// A job checked (checkJob, and a subscript error for a contour of fewer than two points) with the
// words of its contours formatted once, the two contours at the same time: measuring the job and
// writing it share them, and nothing of the job is left to fail once its first line is out.
class PreparedJob {
  public:
    PreparedJob(const PulleyParameters& job, bool includeBore, const JobContours& contours);
    ~PreparedJob();
    PreparedJob(const PreparedJob&) = delete;
    PreparedJob& operator=(const PreparedJob&) = delete;

    // The lines and bytes of the program, before its first line is written.
    JobSize measure() const;
    // The whole program, as writeJobCode describes it.
    void write(LineWriter& out, const ProgressCallback& progress) const;

  private:
    struct Words;
    static std::unique_ptr<const Words> formatWords(bool finishing, const JobContours& contours);

    PulleyParameters job_;
    bool includeBore_;
    std::unique_ptr<const Words> words_;
};

} // namespace pulvane
