#include "pulvane/job_file.hpp"

#include "pulvane/bore_code.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/prepared_job.hpp"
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
    PreparedJob(job, includeBore, contours).write(out, progress);
}

void writeJob(support::OutputSink& out, const ProgressCallback& progress,
              const PreparedJob& prepared, const JobSize& size) {
    // Numbering past the 32-bit limit would fail at that line; it fails before the first.
    support::narrowToInt32(size.lastLineNumber);
    BufferedFileWriter lines(out);
    prepared.write(lines, progress);
    lines.close();
}

void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours) {
    const PreparedJob prepared(job, includeBore, contours);
    const JobSize size = prepared.measure();
    support::FileReplacement file(target, size.bytes);
    writeJob(file, progress, prepared, size);
}

} // namespace pulvane
