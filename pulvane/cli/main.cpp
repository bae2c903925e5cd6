// pulvane-cli: the tool-path run and the G-code output of pulvane without a window.
#include "command_line.hpp"
#include "profile_svg.hpp"
#include "program_arguments.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/pulley_parameters.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/number_format.hpp"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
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
        std::snprintf(gigabytes, sizeof gigabytes, "%.2f", static_cast<double>(size.bytes) / 1e9);
        tell(std::string("pulvane-cli: writing ") + gigabytes + " GB (" +
             std::to_string(size.bytes) + " bytes, " + std::to_string(size.lines) +
             " lines) of G-code");
    }
}

int writeOutput(const cli::Invocation& invocation, const ToolPaths& paths) {
    PulleyParameters job;
    try {
        job = readPulleyParameters(invocation.fields);
    } catch (const support::Error&) {
        tell(messages::parametersIncorrect);
        return exitFailed;
    }
    const JobContours contours{paths.roughingPath, paths.finishingPath};
    try {
        const JobSize size = measureJob(job, invocation.includeBore, contours);
        const std::filesystem::path target = cli::pathFromUtf8(*invocation.outputPath);
        if (support::namesStandardOutput(target)) {
            support::useBinaryStandardOutput();
        }
        const auto out = support::openOutput(target, size.bytes);
        tellLargeJob(size);
        writeJob(*out, {}, job, invocation.includeBore, contours, size);
    } catch (const JobRefused& refusal) {
        tell(refusal.what());
        return exitFailed;
    } catch (const support::Error& error) {
        tell(std::string(error.what()).append(messages::pathErrorSuffix));
        return exitFailed;
    }
    tell(messages::finishedMessage);
    return 0;
}

int writeSvg(const std::string& path, const ToolPaths& paths) {
    try {
        support::replaceFile(cli::pathFromUtf8(path), cli::drawProfileSvg(paths));
    } catch (const support::Error&) {
        tell("pulvane-cli: cannot write " + path);
        return exitFailed;
    }
    return 0;
}

int run(const cli::Invocation& invocation) {
    ToolPaths paths;
    RunObserver noPreview;
    const RunOutcome outcome = runToolPath(invocation.fields, PreviewSurface{}, paths, noPreview);
    if (outcome != RunOutcome::Completed) {
        tell(describeRunOutcome(outcome));
        return exitFailed;
    }
    if (const auto* contour = chooseContour(paths, invocation.contour)) {
        if (const int status = printContour(*contour); status != 0) {
            return status;
        }
    }
    if (invocation.svgPath) {
        if (const int status = writeSvg(*invocation.svgPath, paths); status != 0) {
            return status;
        }
    }
    return invocation.outputPath ? writeOutput(invocation, paths) : 0;
}

} // namespace

int main(int argc, char** argv) {
    cli::Invocation invocation;
    try {
        invocation = cli::parseCommandLine(cli::readProgramArguments(argc, argv));
    } catch (const std::invalid_argument& error) {
        tell(std::string("pulvane-cli: ") + error.what());
        std::fputs(cli::usageText, stderr);
        return exitUsage;
    }
    if (invocation.help) {
        std::fputs(cli::usageText, stdout);
        return 0;
    }
    return run(invocation);
}
