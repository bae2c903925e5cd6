#include "pulvane/job_file.hpp"

#include "gcode_line.hpp"
#include "pulvane/bore_code.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/tooth_code.hpp"
#include "support/error.hpp"

#include <string>
#include <system_error>

namespace pulvane {
namespace {

constexpr std::int32_t firstLineNumber = 100;

std::filesystem::path chooseTemporaryPath(const std::filesystem::path& target) {
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path candidate = target;
        candidate += ".part" + std::to_string(attempt);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            return candidate; // a folder that cannot be searched fails when the file is created
        }
    }
}

// Messages are UTF-8, whatever the system's code page can show of the path.
std::string describePath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void replaceTarget(const std::filesystem::path& from, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::rename(from, target, error);
    if (error) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot replace " + describePath(target) + ": " + error.message());
    }
}

} // namespace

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
    std::int32_t lineNumber = firstLineNumber;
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

void writeJobFile(const std::filesystem::path& target, const ProgressCallback& progress,
                  const PulleyParameters& job, bool includeBore, const JobContours& contours) {
    checkJob(job, includeBore, contours);
    const std::filesystem::path temporary = chooseTemporaryPath(target);
    try {
        BufferedFileWriter out(temporary);
        writeJobCode(out, progress, job, includeBore, contours);
        out.close();
        replaceTarget(temporary, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

} // namespace pulvane
