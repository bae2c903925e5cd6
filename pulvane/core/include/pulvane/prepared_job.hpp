#pragma once

#include "pulvane/job_file.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/program_writer.hpp"
#include "support/gcode_dialect.hpp"

#include <memory>
#include <string>

namespace pulvane {

// A job checked (checkJob, and a subscript error for a contour of fewer than two points) with the
// words of its contours formatted once in its dialect, the two contours at the same time:
// measuring the job and writing it share them, and nothing of the job is left to fail once its
// first line is out. The program's name (UTF-8, without its folder) is the comment of a
// dialect's program number.
class PreparedJob {
  public:
    PreparedJob(const PulleyParameters& job, bool includeBore, const JobContours& contours,
                const support::GcodeDialect& dialect = support::classicDialect(),
                std::string programName = {});
    ~PreparedJob();
    PreparedJob(const PreparedJob&) = delete;
    PreparedJob& operator=(const PreparedJob&) = delete;

    // The lines and bytes of the program, before its first line is written.
    JobSize measure() const;
    // The whole program, as writeJobCode describes it.
    void write(LineWriter& out, const ProgressCallback& progress) const;

    // Before the first line, from the program's measure(): a program numbered past the 32-bit
    // limit fails with an overflow error, one whose longest line is longer than the dialect takes
    // is refused with JobRefused.
    void checkSize(const JobSize& size) const;

  private:
    struct Words;
    std::unique_ptr<const Words> formatWords(const JobContours& contours) const;
    // The program's lines, to a writer or a counter.
    void emitProgram(ProgramLines& program) const;

    PulleyParameters job_;
    bool includeBore_;
    const support::GcodeDialect& dialect_;
    std::string programName_;
    std::unique_ptr<const Words> words_;
};

} // namespace pulvane
