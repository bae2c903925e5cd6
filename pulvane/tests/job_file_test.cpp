#include "line_collector.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/output_failure.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/number_format.hpp"
#include "support/out_of_memory.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace pulvane;

namespace {

struct Job {
    JobFields fields = loadJobFields();
    ToolPaths paths;
    PulleyParameters parameters;

    explicit Job(bool finishing, const char* cutter = "3.0") {
        fields.finishing = finishing;
        fields.cutterDiameter = cutter;
        RunObserver quiet;
        EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, quiet), RunOutcome::Completed);
        parameters = readPulleyParameters(fields);
    }
    JobContours contours() const { return {paths.roughingPath, paths.finishingPath}; }
};

std::vector<std::string> writeLines(const Job& job, bool includeBore) {
    LineCollector out;
    writeJobCode(out, {}, job.parameters, includeBore, job.contours());
    return out.lines;
}

} // namespace

TEST(JobCode, HeaderThenBoreThenContour) {
    const Job job(false);
    const std::vector<std::string> lines = writeLines(job, true);
    EXPECT_EQ(lines[0], "N100 G0 G90 Z20 S4774 M3");
    EXPECT_EQ(lines[1], "N101 G0 X1.675 Y0 Z20");
    EXPECT_EQ(lines[186], "N286 G0 Z20");
    EXPECT_EQ(lines[187], "N287 G0 X12.59 Y2.67 Z20");
    EXPECT_EQ(lines.size(), 1 + 186 + 2 + 61 * 8026 + 1u);

    const std::vector<std::string> withoutBore = writeLines(job, false);
    EXPECT_EQ(withoutBore[1], "N101 G0 X12.59 Y2.67 Z20");
    EXPECT_EQ(withoutBore.size(), lines.size() - 186);
}

TEST(JobCode, RoughingComesBeforeFinishingWithoutAGap) {
    const Job job(true, "2");
    const std::size_t roughing = job.paths.roughingPath.size();
    const std::size_t finishing = job.paths.finishingPath.size();
    const std::vector<std::string> lines = writeLines(job, false);
    ASSERT_EQ(lines.size(), 1 + (2 + 61 * roughing + 1) + (2 + 61 * finishing + 1));
    const std::size_t second = 1 + 2 + 61 * roughing + 1;
    EXPECT_EQ(lines[second - 1], "N" + std::to_string(99 + second) + " G0 Z20");
    const auto approach = [](std::size_t number, PathPoint p) {
        return "N" + std::to_string(number) + " G0 X" + support::formatSingle(p.x) + " Y" +
               support::formatSingle(p.y) + " Z20";
    };
    EXPECT_EQ(lines[1], approach(101, job.paths.roughingPath[0]));
    EXPECT_EQ(lines[second], approach(100 + second, job.paths.finishingPath[0]));
    EXPECT_NE(job.paths.roughingPath[0], job.paths.finishingPath[0]);
}

TEST(JobFile, WritesCrLfLinesAndReplacesTheTargetOnlyWhenComplete) {
    const Job job(false);
    TemporaryFolder folder;
    const auto target = folder.path() / "ay.nc";
    writeWholeFile(target, "old program\r\n");
    writeJobFile(target, {}, job.parameters, true, job.contours());
    const std::string text = readWholeFile(target);
    EXPECT_EQ(text.substr(0, 26), "N100 G0 G90 Z20 S4774 M3\r\n");
    EXPECT_TRUE(text.ends_with("\r\nN489875 G0 Z20\r\n"));
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lineFeeds;
            ASSERT_EQ(text[i - 1], '\r') << i;
        }
    }
    EXPECT_EQ(lineFeeds, 489776u);
    EXPECT_EQ(folder.countEntries(), 1u); // no temporary file left behind

    // Contour passes go into the file buffer in place; the bytes are those of the lines one by one.
    std::string lines;
    for (const std::string& line : writeLines(job, true)) {
        lines.append(line).append("\r\n");
    }
    EXPECT_TRUE(text == lines);
}

TEST(JobFile, AStoppedOrFailedRunLeavesTheOldFile) {
    const Job job(false);
    TemporaryFolder folder;
    const auto target = folder.path() / "ay.nc";
    writeWholeFile(target, "old program\r\n");
    int calls = 0;
    EXPECT_THROW(
        writeJobFile(
            target,
            [&](std::string_view) { return ++calls == 500 ? Progress::Stop : Progress::Continue; },
            job.parameters, true, job.contours()),
        WritingStopped);
    EXPECT_EQ(readWholeFile(target), "old program\r\n");
    EXPECT_EQ(folder.countEntries(), 1u);

    // A folder that does not exist is a file error.
    try {
        writeJobFile(folder.path() / "missing" / "ay.nc", {}, job.parameters, true, job.contours());
        ADD_FAILURE();
    } catch (const support::Error& e) {
        EXPECT_EQ(e.kind(), support::ErrorKind::FileError);
    }
}

TEST(JobFile, RefusalsComeBeforeAnyFileIsOpened) {
    Job job(false);
    TemporaryFolder folder;
    const auto target = folder.path() / "ay.nc";
    writeWholeFile(target, "old program\r\n");
    // The finishing box ticked after a run that did not compute the roughing contour.
    job.parameters.finishing = true;
    try {
        writeJobFile(target, {}, job.parameters, true, job.contours());
        ADD_FAILURE();
    } catch (const JobRefused& refusal) {
        EXPECT_EQ(refusal.what(), messages::roughingPathMissing);
    }
    job.parameters.finishing = false;
    job.parameters.layerDepth = 0;
    EXPECT_THROW(writeJobFile(target, {}, job.parameters, true, job.contours()), JobRefused);
    EXPECT_EQ(readWholeFile(target), "old program\r\n");
    EXPECT_EQ(folder.countEntries(), 1u);
}

TEST(JobFile, ABoreWithoutCutterPathIsRefusedOnlyWhenItIsWritten) {
    Job job(false);
    TemporaryFolder folder;
    const auto target = folder.path() / "ay.nc";
    writeWholeFile(target, "old program\r\n");
    for (const float boreRadius : {1.5f, 1.0f, 0.0f}) { // the cutter's radius is 1.5
        job.parameters.boreRadius = boreRadius;
        try {
            writeJobFile(target, {}, job.parameters, true, job.contours());
            ADD_FAILURE() << boreRadius;
        } catch (const JobRefused& refusal) {
            EXPECT_EQ(refusal.what(), messages::parametersIncorrect);
        }
        EXPECT_EQ(readWholeFile(target), "old program\r\n");
    }
    EXPECT_EQ(folder.countEntries(), 1u);
    writeJobFile(target, {}, job.parameters, false, job.contours());
    EXPECT_TRUE(readWholeFile(target).starts_with("N100 G0 G90 Z20 S4774 M3\r\nN101 G0 X12.59"));
}

// The failure message is the platform's text for the cause, also for memory that ran out.
TEST(OutputFailure, ThePlatformsDescriptionThenThePathErrorSuffix) {
    const std::string suffix(messages::pathErrorSuffix);
    EXPECT_EQ(describeOutputFailure(std::bad_alloc()), support::describeOutOfMemory() + suffix);
    const support::Error missing(support::ErrorKind::FileError, support::describeSystemError(2));
    EXPECT_EQ(describeOutputFailure(missing), support::describeSystemError(2) + suffix);
#ifndef _WIN32
    EXPECT_EQ(describeOutputFailure(std::bad_alloc()), "Cannot allocate memory" + suffix);
    EXPECT_EQ(describeOutputFailure(missing), "No such file or directory" + suffix);
#endif
}

TEST(BufferedFileWriter, KeepsEveryByteAcrossFlushesOfWholePages) {
    TemporaryFolder folder;
    const auto target = folder.path() / "lines.nc";
    std::string expected;
    {
        support::FileReplacement file(target);
        BufferedFileWriter out(file);
        for (int i = 0; i < 50000; ++i) { // several buffers of short lines
            const std::string line = "N" + std::to_string(i) + " G1 X" + std::to_string(i % 97);
            out.writeLine(line);
            expected.append(line).append("\r\n");
        }
        const std::string longLine(2'500'000, 'x'); // longer than the buffer
        out.writeLine(longLine);
        expected.append(longLine).append("\r\n");
        const std::string inPlace = "N1 G1 X1\r\nN2 G1 X2\r\n";
        std::copy(inPlace.begin(), inPlace.end(), out.lineSpace(1'200'000));
        out.commitLines(inPlace.size());
        expected.append(inPlace);
        out.close();
    }
    EXPECT_TRUE(readWholeFile(target) == expected);
}

namespace {

// Counts what an emitter writes without keeping it.
struct SizeCollector : LineWriter {
    JobSize size;
    void writeLine(std::string_view line) override {
        ++size.lines;
        size.bytes += line.size() + 2;
    }
};

} // namespace

TEST(JobSize, IsWhatTheWriterWritesBeforeItWrites) {
    const struct {
        bool finishing;
        const char* cutter;
        bool includeBore;
        float layerDepth;
    } cases[] = {
        {false, "3.0", true, 0.2f},
        {false, "3.0", false, 0.2f},
        {true, "2", true, 0.2f},
        {false, "3.0", true, 13.0f},
        {false, "3.0", true, 12.0f},
        {false, "3.0", true, 0.3f},
        // 19 million lines: the numbering passes 1 000 000 and 10 000 000.
        {false, "3.0", true, 0.005f},
    };
    for (const auto& c : cases) {
        Job job(c.finishing, c.cutter);
        job.parameters.layerDepth = c.layerDepth;
        SizeCollector written;
        writeJobCode(written, {}, job.parameters, c.includeBore, job.contours());
        const JobSize measured = measureJob(job.parameters, c.includeBore, job.contours());
        EXPECT_EQ(measured.lines, written.size.lines) << c.layerDepth;
        EXPECT_EQ(measured.bytes, written.size.bytes) << c.layerDepth;
        EXPECT_EQ(measured.lastLineNumber, 99 + static_cast<std::int64_t>(written.size.lines));
    }
}

// Jobs of terabytes (layers of a micrometre, a tooth width of three kilometres) are refused at
// once by the room on the disk, the message naming their size, instead of filling the disk.
TEST(JobFile, AJobLargerThanTheFreeSpaceIsRefusedNamingItsSize) {
    TemporaryFolder folder;
    const auto target = folder.path() / "ay.nc";
    writeWholeFile(target, "old program\r\n");
    Job tiny(false);
    tiny.parameters.layerDepth = 1e-6f;
    Job wide(false);
    wide.parameters.toothWidth = 3e6f;
    for (const Job* job : {&tiny, &wide}) {
        const JobSize size = measureJob(job->parameters, true, job->contours());
        EXPECT_GT(size.bytes, 2'000'000'000'000u);
        try {
            writeJobFile(target, {}, job->parameters, true, job->contours());
            ADD_FAILURE() << "accepted";
        } catch (const support::Error& error) {
            EXPECT_EQ(error.kind(), support::ErrorKind::FileError);
            EXPECT_NE(std::string(error.what()).find(std::to_string(size.bytes)), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(readWholeFile(target), "old program\r\n");
    EXPECT_EQ(folder.countEntries(), 1u);
}

TEST(JobFile, TargetsThatCannotBeWrittenAreRefusedBeforeTheFirstLine) {
    const Job job(false);
    TemporaryFolder folder;
    const auto readOnly = folder.path() / "read-only.nc";
    writeWholeFile(readOnly, "kept\r\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::filesystem::path targets[] = {
        {}, folder.path(), folder.path() / "no" / "ay.nc", readOnly};
    for (const auto& target : targets) {
        int lines = 0;
        EXPECT_THROW(writeJobFile(
                         target,
                         [&](std::string_view) {
                             ++lines;
                             return Progress::Continue;
                         },
                         job.parameters, true, job.contours()),
                     support::Error)
            << target;
        EXPECT_EQ(lines, 0) << target;
    }
    EXPECT_EQ(readWholeFile(readOnly), "kept\r\n");
    EXPECT_EQ(folder.countEntries(), 1u);
}

#ifndef _WIN32

TEST(JobFile, ALinkedTargetKeepsItsLinkAndPlantedLinksAreNotFollowed) {
    const Job job(false);
    TemporaryFolder folder;
    const auto real = folder.path() / "real.nc";
    const auto victim = folder.path() / "victim";
    writeWholeFile(real, "old");
    writeWholeFile(victim, "victim");
    std::filesystem::create_symlink(real, folder.path() / "link.nc");
    for (const char* planted : {"link.nc.part0", "real.nc.part0", "real.nc.partial"}) {
        std::filesystem::create_symlink(victim, folder.path() / planted);
    }
    writeJobFile(folder.path() / "link.nc", {}, job.parameters, true, job.contours());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.nc"));
    EXPECT_TRUE(readWholeFile(real).starts_with("N100 G0 G90 Z20 S4774 M3\r\n"));
    EXPECT_EQ(readWholeFile(victim), "victim");
    EXPECT_EQ(folder.countEntries(), 6u);
}

// Device nodes of the test's own (CI runs as root); the system's are never touched.
TEST(JobFile, ADeviceIsWrittenInPlaceAndAFullOneFailsTheRun) {
    const Job job(false);
    TemporaryFolder folder;
    const auto null = folder.path() / "null";
    const auto full = folder.path() / "full";
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    writeJobFile(null, {}, job.parameters, true, job.contours());
    try {
        writeJobFile(full, {}, job.parameters, true, job.contours());
        ADD_FAILURE() << "a full device reported success";
    } catch (const support::Error& error) {
        EXPECT_EQ(error.what(), support::describeSystemError(ENOSPC));
    }
    EXPECT_TRUE(std::filesystem::is_character_file(null));
    EXPECT_TRUE(std::filesystem::is_character_file(full));
    EXPECT_EQ(folder.countEntries(), 2u);
}

#endif
