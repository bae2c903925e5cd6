// Times the largest job a user can ask for against plain writing of the same bytes, in one run:
// the G-code file should cost at most twice a single buffered write of its size.
#include "pulvane/job_file.hpp"
#include "pulvane/tool_path_run.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace pulvane;

constexpr int rounds = 3;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

JobFields largestJob() {
    JobFields fields = loadJobFields();
    fields.grooveIndex = findGrooveIndex("HTD-20M");
    fields.toothCount = "100";
    fields.finishing = true;
    refreshOutsideDiameter(fields);
    refreshGrooveArcDiameter(fields);
    return fields;
}

// Bytes that look like G-code lines.
std::vector<char> makeLines(std::uintmax_t size) {
    const std::string line = "N12345678 G1 X-123.45 Y67.89\r\n";
    std::vector<char> bytes(size);
    for (std::size_t at = 0; at < bytes.size(); at += line.size()) {
        std::copy_n(line.begin(), std::min(line.size(), bytes.size() - at), bytes.begin() + at);
    }
    return bytes;
}

double writeOnce(const std::filesystem::path& path, const std::vector<char>& bytes) {
    const Clock::time_point start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::perror("baseline write");
        std::exit(1);
    }
    return secondsSince(start);
}

} // namespace

int main() {
    const JobFields fields = largestJob();
    ToolPaths paths;
    RunObserver quiet;
    std::vector<double> contourTimes;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        if (runToolPath(fields, PreviewSurface{}, paths, quiet) != RunOutcome::Completed) {
            std::fputs("the largest job did not compute\n", stderr);
            return 1;
        }
        contourTimes.push_back(secondsSince(start));
    }
    const PulleyParameters job = readPulleyParameters(fields);
    const JobContours contours{paths.roughingPath, paths.finishingPath};

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path jobPath = folder / "pulvane-bench-job.nc";
    const std::filesystem::path plainPath = folder / "pulvane-bench-plain.nc";
    std::vector<double> jobTimes;
    std::vector<double> plainTimes;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        writeJobFile(jobPath, {}, job, true, contours);
        jobTimes.push_back(secondsSince(start));
        bytes = std::filesystem::file_size(jobPath);
        std::filesystem::remove(jobPath);
        // The same number of bytes, a repeated G-code line, in one write call.
        plainTimes.push_back(writeOnce(plainPath, makeLines(bytes)));
        std::filesystem::remove(plainPath);
    }

    const double contourTime = median(contourTimes);
    const double jobTime = median(jobTimes);
    const double plainTime = median(plainTimes);
    std::printf("largest job: HTD-20M, 100 teeth, finishing, width 12, layer depth 0.2\n");
    std::printf("contours (outline, roughing %zu points, finishing %zu points): %.3f s\n",
                paths.roughingPath.size(), paths.finishingPath.size(), contourTime);
    std::printf("job file, %ju bytes: %.3f s\n", bytes, jobTime);
    std::printf("one buffered write of the same bytes: %.3f s\n", plainTime);
    std::printf("ratio job file / one write: %.2f (target at most 2)\n", jobTime / plainTime);
    return 0;
}
