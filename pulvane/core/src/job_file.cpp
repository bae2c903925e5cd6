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
                  bool includeBore, const JobContours& contours,
                  const support::GcodeDialect& dialect) {
    const PreparedJob prepared(job, includeBore, contours, dialect);
    if (dialect.lineLimit != 0) {
        prepared.checkSize(prepared.measure());
    }
    prepared.write(out, progress);
}

void writeJob(support::OutputSink& out, const ProgressCallback& progress,
              const PreparedJob& prepared, const JobSize& size) {
    prepared.checkSize(size);
    BufferedFileWriter lines(out);
    prepared.write(lines, progress);
    lines.close();
}

void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours,
                  const support::GcodeDialect& dialect) {
    const PreparedJob prepared(job, includeBore, contours, dialect,
                               support::pathText(target.filename()));
    const JobSize size = prepared.measure();
    support::FileReplacement file(target, size.bytes);
    writeJob(file, progress, prepared, size);
}

} // namespace pulvane
