#include "line_collector.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/job_size.hpp"
#include "pulvane/program_writer.hpp"
#include "pulvane/tool_path_run.hpp"
#include "pulvane/tooth_code.hpp"
#include "support/error.hpp"
#include "support/gcode_dialect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

using namespace pulvane;

namespace {

struct Job {
    JobFields fields = loadJobFields();
    ToolPaths paths;
    PulleyParameters parameters;

    Job(bool finishing, const char* cutter) {
        fields.finishing = finishing;
        fields.cutterDiameter = cutter;
        RunObserver quiet;
        EXPECT_EQ(runToolPath(fields, PreviewSurface{}, paths, quiet), RunOutcome::Completed);
        parameters = readPulleyParameters(fields);
    }
    JobContours contours() const { return {paths.roughingPath, paths.finishingPath}; }
};

// What writeJobCode writes, counted, with its longest line.
struct SizeCollector : LineWriter {
    JobSize size;
    void writeLine(std::string_view line) override {
        ++size.lines;
        size.bytes += line.size() + 2;
        size.longestLine = std::max(size.longestLine, line.size());
    }
};

// Every dialect, and each numbered one without its numbers.
std::vector<support::GcodeDialect> everyForm() {
    std::vector<support::GcodeDialect> forms;
    for (const support::GcodeDialect& dialect : support::gcodeDialects()) {
        forms.push_back(dialect);
        if (!dialect.original && dialect.lineNumbers) {
            forms.push_back(support::withoutLineNumbers(dialect));
        }
    }
    return forms;
}

std::string nameOf(const support::GcodeDialect& dialect) {
    return std::string(dialect.name) + (dialect.lineNumbers ? "" : " unnumbered");
}

// A line's words but its number, each letter with the value its number means: "X-1.675R1.675 "
// and "X-1.675 R1.675" are the same words, "Z20." and "Z20" the same height.
struct Word {
    char letter;
    double value;
    friend bool operator==(const Word&, const Word&) = default;
};

std::vector<Word> readMotionWords(std::string_view line) {
    std::vector<Word> words;
    for (std::size_t at = 0; at < line.size();) {
        const char letter = line[at];
        if (!std::isupper(static_cast<unsigned char>(letter))) {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) ||
                                     line[end] == '.' || line[end] == '-')) {
            ++end;
        }
        double value = 0;
        std::from_chars(line.data() + at + 1, line.data() + end, value);
        if (letter != 'N') {
            words.push_back({letter, value});
        }
        at = end;
    }
    return words;
}

bool isFrameLine(const std::vector<Word>& words, std::string_view line) {
    const auto is = [&](char letter, double value) {
        return std::ranges::find(words, Word{letter, value}) != words.end();
    };
    return line == "%" || line.starts_with("O") || is('G', 21) ||
           (words.size() == 1 && is('M', 5)) || (words.size() == 1 && (is('M', 2) || is('M', 30)));
}

} // namespace

TEST(JobDialects, TheMeasureIsWhatTheWriterWritesInEveryDialect) {
    const struct {
        bool finishing;
        const char* cutter;
        bool includeBore;
        float layerDepth;
    } cases[] = {
        {false, "3.0", true, 0.2f},   // half a million lines: Fanuc's numbers start again 4 times
        {true, "2", true, 0.2f},      // roughing and finishing
        {false, "3.0", false, 13.0f}, // the last layer alone, no bore
        {false, "3.0", true, 0.3f},
    };
    for (const auto& c : cases) {
        Job job(c.finishing, c.cutter);
        job.parameters.layerDepth = c.layerDepth;
        for (const support::GcodeDialect& dialect : everyForm()) {
            SizeCollector written;
            writeJobCode(written, {}, job.parameters, c.includeBore, job.contours(), dialect);
            const JobSize measured =
                measureJob(job.parameters, c.includeBore, job.contours(), dialect);
            EXPECT_EQ(measured.lines, written.size.lines) << nameOf(dialect) << c.layerDepth;
            EXPECT_EQ(measured.bytes, written.size.bytes) << nameOf(dialect) << c.layerDepth;
            EXPECT_EQ(measured.longestLine, written.size.longestLine)
                << nameOf(dialect) << c.layerDepth;
        }
    }
}

// A dialect changes the form, never the motion: line for line, the same words as the classic
// program, its numbers and the dialect's frame aside.
TEST(JobDialects, EveryDialectHasTheClassicMovesLineForLine) {
    Job job(true, "2");
    job.parameters.layerDepth = 3;
    LineCollector classic;
    writeJobCode(classic, {}, job.parameters, true, job.contours());
    for (const support::GcodeDialect& dialect : everyForm()) {
        LineCollector out;
        writeJobCode(out, {}, job.parameters, true, job.contours(), dialect);
        std::vector<std::string> own;
        for (const std::string& line : out.lines) {
            ASSERT_TRUE(dialect.original || !line.ends_with(" "))
                << nameOf(dialect) << ": " << line;
            ASSERT_EQ(line.starts_with("N"),
                      dialect.lineNumbers && line != "%" && !line.starts_with("O"))
                << nameOf(dialect) << ": " << line;
            if (dialect.decimalPoints) {
                for (const char letter : std::string_view("XYZRF")) {
                    for (std::size_t at = line.find(letter); at != std::string::npos;
                         at = line.find(letter, at + 1)) {
                        const std::size_t end = line.find(' ', at);
                        ASSERT_NE(line.substr(at, end - at).find('.'), std::string::npos) << line;
                    }
                }
            }
            if (!isFrameLine(readMotionWords(line), line)) {
                own.push_back(line);
            }
        }
        ASSERT_EQ(own.size(), classic.lines.size()) << nameOf(dialect);
        for (std::size_t i = 0; i < own.size(); ++i) {
            ASSERT_EQ(readMotionWords(own[i]), readMotionWords(classic.lines[i]))
                << nameOf(dialect) << ": " << own[i] << " against " << classic.lines[i];
        }
        if (!dialect.original) {
            EXPECT_EQ(out.lines.size(), classic.lines.size() + 3 + (dialect.percentFrame ? 2 : 0) +
                                            (dialect.programNumber.empty() ? 0 : 1));
        }
    }
}

TEST(JobDialects, FanucNumbersRunFromOneToTheLargestAndStartAgain) {
    Job job(false, "3.0");
    const support::GcodeDialect& fanuc = *support::findGcodeDialect("fanuc");
    LineCollector out;
    writeJobCode(out, {}, job.parameters, true, job.contours(), fanuc);
    ASSERT_GT(out.lines.size(), 200000u);
    EXPECT_EQ(out.lines[0], "%");
    EXPECT_EQ(out.lines[1], "O1000 ()");
    EXPECT_EQ(out.lines[2], "N1 G21 G90 G17 G40 G49 G80 G94");
    EXPECT_EQ(out.lines[3], "N2 G0 G90 Z20. S4774 M3");
    EXPECT_EQ(out.lines[4], "N3 G0 X1.675 Y0. Z20.");
    EXPECT_EQ(out.lines[1 + 99999].substr(0, 7), "N99999 ");
    EXPECT_EQ(out.lines[1 + 100000].substr(0, 3), "N1 ");
    EXPECT_EQ(out.lines[1 + 200000].substr(0, 3), "N2 ");
    EXPECT_EQ(out.lines.back(), "%");
}

TEST(JobDialects, TheWriterReportsTheLinesAsWritten) {
    Job job(false, "3.0");
    job.parameters.layerDepth = 6;
    std::vector<std::string> reported;
    LineCollector out;
    writeJobCode(
        out,
        [&](std::string_view line) {
            reported.emplace_back(line);
            return Progress::Continue;
        },
        job.parameters, true, job.contours(), *support::findGcodeDialect("grbl"));
    EXPECT_EQ(reported.front(), "G21 G90 G17 G40 G49 G80 G94");
    EXPECT_EQ(reported.back(), "M30");
    for (const std::string& line : reported) {
        EXPECT_NE(std::ranges::find(out.lines, line), out.lines.end()) << line;
    }
}

// GRBL takes 80 characters a line: a job whose line would be longer is refused before the first
// line, however it is written.
TEST(JobDialects, ALineLongerThanTheDialectTakesIsRefused) {
    Job job(false, "3.0");
    // The bore's arcs: "G3 X-" and "R" with 39 digits each.
    job.parameters.boreRadius = 3e38f;
    const support::GcodeDialect& grbl = *support::findGcodeDialect("grbl");
    const JobSize size = measureJob(job.parameters, true, job.contours(), grbl);
    EXPECT_GT(size.longestLine, 80u);
    LineCollector out;
    EXPECT_THROW(writeJobCode(out, {}, job.parameters, true, job.contours(), grbl), JobRefused);
    EXPECT_TRUE(out.lines.empty());
    // The same job in a dialect without a limit is written.
    writeJobCode(out, {}, job.parameters, true, job.contours(),
                 *support::findGcodeDialect("mach3"));
    EXPECT_FALSE(out.lines.empty());
}

// Without line numbers the 32-bit numbering does not bind.
TEST(JobDialects, UnnumberedProgramsPassTheLargestLineNumber) {
    std::vector<PathPoint> contour;
    for (int i = 0; i < 30; ++i) {
        contour.push_back({static_cast<float>(i), 1});
    }
    contour.push_back(contour.front());
    PulleyParameters job = Job(false, "3.0").parameters;
    job.layerDepth = 5;
    for (const char* name : {"grbl", "mach3"}) {
        LineCollector out;
        ProgramWriter program(2147483647 - 40, out, {}, *support::findGcodeDialect(name));
        EXPECT_NO_THROW(writeToothCode(program, job, contour)) << name;
        EXPECT_EQ(out.lines[5], "G1 X3 Y1");
    }
}
