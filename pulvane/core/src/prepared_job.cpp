#include "pulvane/prepared_job.hpp"

#include "program_counter.hpp"
#include "pulvane/bore_code.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"
#include "support/rounding.hpp"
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
std::unique_ptr<const PreparedJob::Words>
PreparedJob::formatWords(const JobContours& contours) const {
    const bool finishing = job_.finishing;
    checkContourPoints(contours.finishing);
    std::future<CoordinateWords> roughing;
    if (finishing) {
        checkContourPoints(contours.roughing);
        roughing = std::async(std::launch::async, [&contours, this] {
            return CoordinateWords(contours.roughing, dialect_);
        });
    }
    CoordinateWords finishingWords(contours.finishing, dialect_);
    std::optional<CoordinateWords> roughingWords;
    if (finishing) {
        roughingWords.emplace(roughing.get());
    }
    return std::make_unique<const Words>(
        Words{std::move(roughingWords), std::move(finishingWords)});
}

PreparedJob::PreparedJob(const PulleyParameters& job, bool includeBore, const JobContours& contours,
                         const support::GcodeDialect& dialect, std::string programName)
    : job_(job), includeBore_(includeBore), dialect_(dialect),
      programName_(std::move(programName)) {
    checkJob(job, includeBore, contours);
    words_ = formatWords(contours);
}

PreparedJob::~PreparedJob() = default;

JobSize PreparedJob::measure() const {
    ProgramCounter counter(firstJobLineNumber, dialect_);
    emitProgram(counter);
    return counter.result();
}

void PreparedJob::checkSize(const JobSize& size) const {
    // Numbering past the 32-bit limit would fail at that line; it fails before the first.
    if (dialect_.lineNumbers && !dialect_.restartNumbers) {
        support::narrowToInt32(size.lastLineNumber);
    }
    if (dialect_.lineLimit != 0 && size.longestLine > dialect_.lineLimit) {
        throw JobRefused(messages::parametersIncorrect);
    }
}

void PreparedJob::write(LineWriter& out, const ProgressCallback& progress) const {
    ProgramWriter program(firstJobLineNumber, out, progress, dialect_);
    emitProgram(program);
}

void PreparedJob::emitProgram(ProgramLines& program) const {
    program.writeOpening(programName_);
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
    program.writeClosing();
}

} // namespace pulvane
