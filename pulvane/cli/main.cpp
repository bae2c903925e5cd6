// pulvane-cli: the tool-path run and the G-code output of pulvane without a window.
#include "command_line.hpp"
#include "pulvane/geometry_file.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/job_values.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/output_failure.hpp"
#include "pulvane/prepared_job.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/number_format.hpp"
#include "support/program_arguments.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace pulvane;

constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

// Messages are the window's texts, in UTF-8, on standard error.
void tell(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

const std::vector<PathPoint>* chooseContour(const ToolPaths& paths, cli::ContourChoice choice) {
    switch (choice) {
    case cli::ContourChoice::Nominal:
        return &paths.nominalProfile;
    case cli::ContourChoice::Roughing:
        return &paths.roughingPath;
    case cli::ContourChoice::Finishing:
        return &paths.finishingPath;
    case cli::ContourChoice::None:
        break;
    }
    return nullptr;
}

int printContour(const std::vector<PathPoint>& points) {
    if (points.empty()) {
        tell(messages::roughingPathMissing);
        return exitFailed;
    }
    std::string text;
    for (const PathPoint& p : points) {
        text.append(support::formatSingle(p.x)).append(" ");
        text.append(support::formatSingle(p.y)).append("\n");
    }
    try {
        support::writeStandardOutput(text);
        support::flushStandardOutput();
    } catch (const support::Error& error) {
        tell(std::string("pulvane-cli: cannot write standard output: ") + error.what());
        return exitFailed;
    }
    return 0;
}

// A job this large takes a while and much of a disk: say so before it starts.
void tellLargeJob(const JobSize& size) {
    constexpr std::uint64_t largeJobBytes = 1'000'000'000;
    if (size.bytes > largeJobBytes) {
        char gigabytes[32];
        const auto end =
            std::to_chars(gigabytes, gigabytes + sizeof gigabytes,
                          static_cast<double>(size.bytes) / 1e9, std::chars_format::fixed, 2)
                .ptr;
        tell("pulvane-cli: writing " + std::string(gigabytes, end) + " GB (" +
             std::to_string(size.bytes) + " bytes, " + std::to_string(size.lines) +
             " lines) of G-code");
    }
}

// The job values of the G-code, DXF and STL: refused as the window refuses them.
bool readJob(const cli::Invocation& invocation, const ToolPaths& paths, PulleyParameters& job) {
    try {
        job = readPulleyParameters(invocation.fields);
        checkJob(job, invocation.includeBore, {paths.roughingPath, paths.finishingPath});
    } catch (const JobRefused& refusal) {
        tell(refusal.what());
        return false;
    } catch (const support::Error&) {
        tell(messages::parametersIncorrect);
        return false;
    }
    return true;
}

// A drawing or model of the run, made whole before any file is written.
struct GeometryFile {
    std::string name; // as given, UTF-8, for messages
    std::filesystem::path path;
    std::string content;
};

std::string describeGeometryFailure(const GeometryFile& file, const std::exception& failure) {
    return "pulvane-cli: " + file.name + ": " + describeFailure(failure);
}

// Each step of a run returns 0 to go on, or the exit status that ends the command (its message
// told).

int computeToolPaths(const cli::Invocation& invocation, ToolPaths& paths) {
    RunObserver noPreview;
    const RunOutcome outcome = runToolPath(invocation.fields, PreviewSurface{}, paths, noPreview);
    if (outcome == RunOutcome::OutOfMemory) {
        tell(describeOutputFailure(std::bad_alloc()));
        return exitFailed;
    }
    if (outcome != RunOutcome::Completed) {
        tell(describeRunOutcome(outcome));
        return exitFailed;
    }
    if (!paths.toothCountWarning.empty()) {
        tell("pulvane-cli: warning: " + paths.toothCountWarning);
    }
    return 0;
}

int makeGeometry(const cli::Invocation& invocation, const ToolPaths& paths,
                 const PulleyParameters& job, std::vector<GeometryFile>& geometry) {
    const std::pair<const std::optional<std::string>&, GeometryKind> requested[] = {
        {invocation.svgPath, GeometryKind::Svg},
        {invocation.dxfPath, GeometryKind::Dxf},
        {invocation.stlPath, GeometryKind::Stl},
    };
    try {
        for (const auto& [name, kind] : requested) {
            if (name) {
                geometry.push_back(
                    {*name, support::pathFromUtf8(*name),
                     drawGeometry(kind, paths, job, invocation.includeBore, invocation.body)});
            }
        }
    } catch (const JobRefused& refusal) {
        tell(refusal.what());
        return exitFailed;
    } catch (const std::bad_alloc&) {
        tell(describeOutputFailure(std::bad_alloc()));
        return exitFailed;
    }
    return 0;
}

// Every target is checked before the first byte is written, so that a wrong path costs no work
// and leaves no file behind.
int checkTargets(const std::vector<GeometryFile>& geometry,
                 const std::optional<std::filesystem::path>& program) {
    for (const GeometryFile& file : geometry) {
        try {
            support::checkOutputTarget(file.path);
        } catch (const support::Error& failure) {
            tell(describeGeometryFailure(file, failure));
            return exitFailed;
        }
    }
    try {
        if (program) {
            support::checkOutputTarget(*program);
        }
    } catch (const support::Error& failure) {
        tell(describeOutputFailure(failure));
        return exitFailed;
    }
    return 0;
}

int writeGeometry(const std::vector<GeometryFile>& geometry) {
    for (const GeometryFile& file : geometry) {
        try {
            support::writeWholeOutput(file.path, file.content);
        } catch (const std::exception& failure) {
            tell(describeGeometryFailure(file, failure));
            return exitFailed;
        }
    }
    return 0;
}

int writeProgram(const cli::Invocation& invocation, const ToolPaths& paths,
                 const PulleyParameters& job, const std::filesystem::path& target) {
    const JobContours contours{paths.roughingPath, paths.finishingPath};
    try {
        const PreparedJob prepared(
            job, invocation.includeBore, contours, invocation.dialect,
            support::namesStandardOutput(target) ? "STDOUT" : support::pathText(target.filename()));
        const JobSize size = prepared.measure();
        const auto out = support::openOutput(target, size.bytes);
        tellLargeJob(size);
        writeJob(*out, {}, prepared, size);
    } catch (const JobRefused& refusal) {
        tell(refusal.what());
        return exitFailed;
    } catch (const std::exception& failure) {
        tell(describeOutputFailure(failure));
        return exitFailed;
    }
    tell(messages::finishedMessage);
    return 0;
}

int run(const cli::Invocation& invocation) {
    ToolPaths paths;
    if (const int status = computeToolPaths(invocation, paths)) {
        return status;
    }
    PulleyParameters job;
    const bool needsJob = invocation.outputPath || invocation.dxfPath || invocation.stlPath;
    if (needsJob && !readJob(invocation, paths, job)) {
        return exitFailed;
    }
    std::vector<GeometryFile> geometry;
    std::optional<std::filesystem::path> program;
    if (invocation.outputPath) {
        program = support::pathFromUtf8(*invocation.outputPath);
    }
    if (const int status = makeGeometry(invocation, paths, job, geometry)) {
        return status;
    }
    if (const int status = checkTargets(geometry, program)) {
        return status;
    }
    if (const auto* contour = chooseContour(paths, invocation.contour)) {
        if (const int status = printContour(*contour)) {
            return status;
        }
    }
    if (const int status = writeGeometry(geometry)) {
        return status;
    }
    return program ? writeProgram(invocation, paths, job, *program) : 0;
}

} // namespace

int main(int argc, char** argv) {
    cli::Invocation invocation;
    try {
        invocation = cli::parseCommandLine(support::readProgramArguments(argc, argv));
    } catch (const std::invalid_argument& error) {
        tell(std::string("pulvane-cli: ") + error.what());
        std::fputs(cli::composeUsageText().c_str(), stderr);
        return exitUsage;
    }
    if (invocation.help) {
        std::fputs(cli::composeUsageText().c_str(), stdout);
        return 0;
    }
    return run(invocation);
}
