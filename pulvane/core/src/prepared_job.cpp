#include "pulvane/prepared_job.hpp"

#include "job_size_count.hpp"
#include "pulvane/bore_code.hpp"
#include "pulvane/program_writer.hpp"
#include "tooth_code_words.hpp"

#include <future>
#include <optional>

namespace pulvane {

struct PreparedJob::Words {
    std::optional<CoordinateWords> roughing; // only for a finished job
    CoordinateWords finishing;
};

// Formatting a large contour's words takes as long as writing megabytes: the roughing contour's
// are formatted on a second thread meanwhile.
std::unique_ptr<const PreparedJob::Words> PreparedJob::formatWords(bool finishing,
                                                                   const JobContours& contours) {
    checkContourPoints(contours.finishing);
    std::future<CoordinateWords> roughing;
    if (finishing) {
        checkContourPoints(contours.roughing);
        roughing = std::async(std::launch::async,
                              [&contours] { return CoordinateWords(contours.roughing); });
    }
    CoordinateWords finishingWords(contours.finishing);
    std::optional<CoordinateWords> roughingWords;
    if (finishing) {
        roughingWords.emplace(roughing.get());
    }
    return std::make_unique<const Words>(
        Words{std::move(roughingWords), std::move(finishingWords)});
}

PreparedJob::PreparedJob(const PulleyParameters& job, bool includeBore, const JobContours& contours)
    : job_(job), includeBore_(includeBore) {
    checkJob(job, includeBore, contours);
    words_ = formatWords(job.finishing, contours);
}

PreparedJob::~PreparedJob() = default;

JobSize PreparedJob::measure() const {
    return countJobSize(job_, includeBore_, words_->roughing ? &*words_->roughing : nullptr,
                        words_->finishing);
}

void PreparedJob::write(LineWriter& out, const ProgressCallback& progress) const {
    ProgramWriter program(firstJobLineNumber, out, progress);
    // The spindle speed has always been this one fixed word.
    program.start().append(" G0 G90 Z").appendSingle(job_.safeHeight).append(" S4774 M3");
    program.writeShown();
    if (includeBore_) {
        writeBoreCode(program, job_);
    }
    if (words_->roughing) {
        writeToothCode(program, job_, *words_->roughing);
    }
    writeToothCode(program, job_, words_->finishing);
}

} // namespace pulvane
