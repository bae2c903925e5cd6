#include "pulvane/job_file.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>

using namespace pulvane;

namespace {

// Texts a user might leave in a field, well-formed or not.
const std::array<const char*, 34> oddTexts = {
    "",     " ",   "+",    "-",         ".",     "e5",    "1e",    "--1",    "+3",
    " 12 ", "1e1", "1E-1", "2.5e+0",    "1e308", "1e39",  "-1e39", "1e-300", "1e-45",
    "NaN",  "nan", "inf",  "-Infinity", "abc",   "12abc", "0x10",  "1,5",    "\xef\xbc\x91",
    "0",    "-0",  "0.0",  "3.",        ".5",    "\t7\n", "1e-7"};

class FieldTexts {
  public:
    explicit FieldTexts(unsigned seed) : random_(seed) {}

    std::string any() {
        switch (pick(4)) {
        case 0:
            return oddTexts[pick(oddTexts.size())];
        case 1:
            return std::to_string(pick(2000)) + "." + std::to_string(pick(100));
        case 2:
            return std::to_string(-1 - static_cast<long>(pick(50)));
        default:
            return std::to_string(pick(30));
        }
    }

    // Tooth counts stay where a job is quick to compute; huge and malformed texts still occur.
    std::string teeth() {
        switch (pick(3)) {
        case 0:
            return oddTexts[pick(oddTexts.size())];
        case 1:
            return std::array<const char*, 6>{"32768", "1e9", "15.5", "-32769", "3", "40"}[pick(6)];
        default:
            return std::to_string(static_cast<int>(pick(125)) - 5);
        }
    }

    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

  private:
    std::mt19937 random_;
};

struct CountingWriter : LineWriter {
    std::size_t lines = 0;
    void writeLine(std::string_view) override { ++lines; }
};

enum class Outcome { File, CheckMessage, GenericMessage, Refused };

Outcome runJob(const JobFields& fields, bool includeBore) {
    ToolPaths paths;
    RunObserver quiet;
    const RunOutcome run = runToolPath(fields, PreviewSurface{}, paths, quiet);
    if (run == RunOutcome::InputError) {
        return Outcome::GenericMessage;
    }
    if (run != RunOutcome::Completed) {
        return Outcome::CheckMessage;
    }
    PulleyParameters job;
    try {
        job = readPulleyParameters(fields);
    } catch (const support::Error&) {
        return Outcome::GenericMessage;
    }
    const JobContours contours{paths.roughingPath, paths.finishingPath};
    CountingWriter out;
    int reports = 0;
    // Legitimate jobs can run to billions of lines; a few thousand reports show the file goes on.
    const ProgressCallback progress = [&](std::string_view) {
        return ++reports > 2000 ? Progress::Stop : Progress::Continue;
    };
    try {
        checkJob(job, includeBore, contours);
        writeJobCode(out, progress, job, includeBore, contours);
    } catch (const JobRefused&) {
        return Outcome::Refused;
    } catch (const WritingStopped&) {
    }
    EXPECT_GT(out.lines, 0u);
    return Outcome::File;
}

} // namespace

TEST(FieldFuzz, EveryJobEndsInAFileOrAMessage) {
    FieldTexts texts(20261213);
    std::map<Outcome, int> outcomes;
    for (int i = 0; i < 400; ++i) {
        JobFields fields = loadJobFields();
        fields.grooveIndex = static_cast<int>(texts.pick(grooveTypes.size() + 1)) - 1;
        fields.toothCount = texts.teeth();
        refreshOutsideDiameter(fields);
        refreshGrooveArcDiameter(fields);
        fields.finishing = texts.pick(2) == 0;
        // Most fields keep their defaults so that many jobs get past the checks.
        for (std::string* field : {&fields.toothWidth, &fields.cutterDiameter, &fields.layerDepth,
                                   &fields.feedRate, &fields.zFeedRate, &fields.plungeHeight,
                                   &fields.safeHeight, &fields.boreDiameter, &fields.allowance}) {
            if (texts.pick(4) == 0) {
                *field = texts.any();
            }
        }
        const bool includeBore = texts.pick(2) == 0;
        SCOPED_TRACE("teeth '" + fields.toothCount + "' cutter '" + fields.cutterDiameter +
                     "' layer '" + fields.layerDepth + "' width '" + fields.toothWidth + "'");
        ++outcomes[runJob(fields, includeBore)];
    }
    EXPECT_GT(outcomes[Outcome::File], 20);
    EXPECT_GT(outcomes[Outcome::CheckMessage], 20);
    EXPECT_GT(outcomes[Outcome::GenericMessage], 20);
    EXPECT_GT(outcomes[Outcome::Refused], 0);
}
