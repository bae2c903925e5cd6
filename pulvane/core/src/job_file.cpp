#include "pulvane/job_file.hpp"

#include "gcode_line.hpp"
#include "pulvane/bore_code.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/tooth_code.hpp"
#include "support/rounding.hpp"

namespace pulvane {

void checkJob(const PulleyParameters& job, bool includeBore, const JobContours& contours) {
    checkLayerDepth(job.layerDepth, job.toothWidth);
    if (includeBore) {
        checkBoreCode(job);
    }
    if (job.finishing && contours.roughing.empty()) {
        throw JobRefused(messages::roughingPathMissing);
    }
}

void writeJobCode(LineWriter& out, const ProgressCallback& progress, const PulleyParameters& job,
                  bool includeBore, const JobContours& contours) {
    std::int32_t lineNumber = firstJobLineNumber;
    GcodeLine header(lineNumber, out, progress);
    // The spindle speed has always been this one fixed word.
    header.start().append(" G0 G90 Z").appendSingle(job.safeHeight).append(" S4774 M3");
    header.writeShown();
    if (includeBore) {
        writeBoreCode(lineNumber, out, progress, job);
    }
    if (job.finishing) {
        writeToothCode(lineNumber, out, progress, job, contours.roughing);
    }
    writeToothCode(lineNumber, out, progress, job, contours.finishing);
}

void writeJob(support::OutputSink& out, const ProgressCallback& progress,
              const PulleyParameters& job, bool includeBore, const JobContours& contours,
              const JobSize& size) {
    // Numbering past the 32-bit limit would fail at that line; it fails before the first.
    support::narrowToInt32(size.lastLineNumber);
    BufferedFileWriter lines(out);
    writeJobCode(lines, progress, job, includeBore, contours);
    lines.close();
}

void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours) {
    const JobSize size = measureJob(job, includeBore, contours);
    support::FileReplacement file(target, size.bytes);
    writeJob(file, progress, job, includeBore, contours, size);
}

} // namespace pulvane
