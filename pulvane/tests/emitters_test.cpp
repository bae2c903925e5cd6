#include "line_collector.hpp"
#include "pulvane/bore_code.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/tooth_code.hpp"
#include "support/error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pulvane;

namespace {

PulleyParameters defaultJob() {
    return readPulleyParameters(loadJobFields());
}

std::vector<std::string> writeBore(const PulleyParameters& job, std::int32_t first = 101) {
    LineCollector out;
    writeBoreCode(first, out, {}, job);
    EXPECT_EQ(first, 101 + static_cast<std::int32_t>(out.lines.size()));
    return out.lines;
}

// A square contour, closed like the computed ones.
const std::vector<PathPoint> square = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};

std::vector<std::string> writeTooth(const PulleyParameters& job,
                                    std::span<const PathPoint> contour = square) {
    LineCollector out;
    std::int32_t lineNumber = 101;
    writeToothCode(lineNumber, out, {}, job, contour);
    return out.lines;
}

} // namespace

TEST(BoreCode, DefaultJobRunsFromN101ToN286) {
    const std::vector<std::string> lines = writeBore(defaultJob());
    ASSERT_EQ(lines.size(), 186u); // 2 + 60 * 3 + 3 + 1
    EXPECT_EQ(lines[0], "N101 G0 X1.675 Y0 Z20");
    EXPECT_EQ(lines[1], "N102 G0 Z1");
    EXPECT_EQ(lines[2], "N103 G1 Z-0.2 F3");
    EXPECT_EQ(lines[3], "N104 G3 X-1.675 R1.675 F200");
    EXPECT_EQ(lines[4], "N105 X1.675 R1.675 "); // layered passes end with a blank
    EXPECT_EQ(lines[5], "N106 G1 Z-0.4 F3");
    EXPECT_EQ(lines[179], "N280 G1 Z-11.99999 F3"); // 60th layer: single-precision drift
    EXPECT_EQ(lines[182], "N283 G1 Z-12 F3");
    EXPECT_EQ(lines[183], "N284 G3 X-1.675R1.675 F200"); // last layer: no blank before R
    EXPECT_EQ(lines[184], "N285 X1.675R1.675");
    EXPECT_EQ(lines[185], "N286 G0 Z20");
}

TEST(BoreCode, LayerDepthBeyondTheDepthLeavesOnlyTheLastLayer) {
    PulleyParameters job = defaultJob();
    job.layerDepth = 15;
    const std::vector<std::string> lines = writeBore(job);
    const std::vector<std::string> expected = {
        "N101 G0 X1.675 Y0 Z20",      "N102 G0 Z1",        "N103 G1 Z-12 F3",
        "N104 G3 X-1.675R1.675 F200", "N105 X1.675R1.675", "N106 G0 Z20"};
    EXPECT_EQ(lines, expected);
    // A bore no wider than the cutter has no arc to cut: refused before its first line.
    job.boreRadius = 1.5f;
    EXPECT_THROW(writeBore(job), JobRefused);
}

TEST(ToothCode, SmallContourLineByLine) {
    PulleyParameters job = defaultJob();
    job.layerDepth = 5;
    const std::vector<std::string> expected = {
        "N101 G0 X1 Y1 Z20",   "N102 G0 Z1",          "N103 G1 Z-5 F3",  "N104 G1 X1 Y-1 F200",
        "N105 G1 X-1 Y-1",     "N106 G1 X-1 Y1",      "N107 G1 X1 Y1",   "N108 G1 Z-10 F3",
        "N109 G1 X1 Y-1 F200", "N110 G1 X-1 Y-1",     "N111 G1 X-1 Y1",  "N112 G1 X1 Y1",
        "N113 G1 Z-12 F3",     "N114 G1 X1 Y-1 F200", "N115 G1 X-1 Y-1", "N116 G1 X-1 Y1",
        "N117 G1 X1 Y1",       "N118 G0 Z20"};
    EXPECT_EQ(writeTooth(job), expected);
}

TEST(ToothCode, LayerCounts) {
    PulleyParameters job = defaultJob();
    const auto zLines = [](const std::vector<std::string>& lines) {
        std::vector<std::string> z;
        for (const std::string& line : lines) {
            if (line.find(" G1 Z") != std::string::npos) {
                z.push_back(line.substr(line.find('Z')));
            }
        }
        return z;
    };
    std::vector<std::string> z = zLines(writeTooth(job));
    ASSERT_EQ(z.size(), 61u); // 60 layered passes and the last layer
    EXPECT_EQ(z[0], "Z-0.2 F3");
    EXPECT_EQ(z[59], "Z-11.99999 F3");
    EXPECT_EQ(z[60], "Z-12 F3");
    EXPECT_EQ(writeTooth(job).size(), 2 + 61 * 5 + 1u);

    job.layerDepth = 12; // one layered pass at the full width, and the last layer again
    z = zLines(writeTooth(job));
    EXPECT_EQ(z, (std::vector<std::string>{"Z-12 F3", "Z-12 F3"}));
    job.layerDepth = 12.5f; // no layered pass
    EXPECT_EQ(zLines(writeTooth(job)), (std::vector<std::string>{"Z-12 F3"}));
}

TEST(ToothCode, LineNumbersRunOnAcrossCalls) {
    const PulleyParameters job = defaultJob();
    LineCollector out;
    std::int32_t lineNumber = 287;
    writeToothCode(lineNumber, out, {}, job, square);
    const std::size_t first = out.lines.size();
    writeToothCode(lineNumber, out, {}, job, square);
    EXPECT_EQ(out.lines[0].substr(0, 5), "N287 ");
    EXPECT_EQ(out.lines[first], "N" + std::to_string(287 + first) + " G0 X1 Y1 Z20");
    EXPECT_EQ(lineNumber, 287 + static_cast<std::int32_t>(out.lines.size()));
}

TEST(ToothCode, ProgressSeesShownLinesAndEvery200thLayerLine) {
    std::vector<PathPoint> contour;
    for (int i = 0; i < 1000; ++i) {
        contour.push_back({static_cast<float>(i), 0});
    }
    contour.push_back(contour.front());
    PulleyParameters job = defaultJob();
    job.layerDepth = 6; // two layered passes and the last layer
    std::vector<std::string> reported;
    LineCollector out;
    std::int32_t lineNumber = 101;
    writeToothCode(
        lineNumber, out,
        [&](std::string_view line) {
            reported.emplace_back(line);
            return Progress::Continue;
        },
        job, contour);
    // Layered passes: Z and first point lines, then only numbers divisible by 200.
    std::size_t layered = 0;
    for (const std::string& line : reported) {
        const int number = std::stoi(line.substr(1));
        if (number < 103 + 2 * 1001 && line.find(" Z") == std::string::npos &&
            line.find(" F") == std::string::npos) {
            EXPECT_EQ(number % 200, 0) << line;
            ++layered;
        }
    }
    EXPECT_EQ(layered, 10u); // 10 multiples of 200 among N105..N2104
    // Every point line of the last layer is shown; its first point line only on multiples of 2000.
    EXPECT_EQ(reported.back(), out.lines.back());
    EXPECT_EQ(reported.size(), 2 + 2 * 2 + 10 + 1 + 999 + 1u);
}

TEST(ToothCode, ProgressCanStopTheRun) {
    LineCollector out;
    std::int32_t lineNumber = 101;
    int calls = 0;
    EXPECT_THROW(
        writeToothCode(
            lineNumber, out,
            [&](std::string_view) { return ++calls == 3 ? Progress::Stop : Progress::Continue; },
            defaultJob(), square),
        WritingStopped);
    EXPECT_EQ(out.lines.size(), 3u);
}

TEST(Emitters, RefuseJobsThatWouldNeverEnd) {
    PulleyParameters job = defaultJob();
    const struct {
        float layerDepth;
        std::string_view message;
    } cases[] = {{0, messages::layerDepthNotPositive},
                 {-0.2f, messages::layerDepthNotPositive},
                 {1e-7f, messages::layerDepthTooSmall}};
    for (const auto& c : cases) {
        job.layerDepth = c.layerDepth;
        for (bool bore : {true, false}) {
            LineCollector out;
            std::int32_t lineNumber = 101;
            try {
                if (bore) {
                    writeBoreCode(lineNumber, out, {}, job);
                } else {
                    writeToothCode(lineNumber, out, {}, job, square);
                }
                ADD_FAILURE() << c.layerDepth;
            } catch (const JobRefused& refusal) {
                EXPECT_EQ(refusal.what(), c.message);
            }
            EXPECT_TRUE(out.lines.empty());
        }
    }
}

TEST(ToothCode, AContourOfFewerThanTwoPointsIsASubscriptError) {
    const std::vector<PathPoint> one = {{1, 1}};
    for (std::span<const PathPoint> contour : {std::span<const PathPoint>(), std::span(one)}) {
        LineCollector out;
        std::int32_t lineNumber = 101;
        try {
            writeToothCode(lineNumber, out, {}, defaultJob(), contour);
            ADD_FAILURE();
        } catch (const support::Error& e) {
            EXPECT_EQ(e.kind(), support::ErrorKind::SubscriptOutOfRange);
        }
        EXPECT_TRUE(out.lines.empty());
    }
}

TEST(ToothCode, LineNumbersGainDigitsAndStopAtTheLargestNumber) {
    std::vector<PathPoint> contour;
    for (int i = 0; i < 30; ++i) {
        contour.push_back({static_cast<float>(i), 1});
    }
    contour.push_back(contour.front());
    PulleyParameters job = defaultJob();
    job.layerDepth = 5;
    for (const std::int32_t first : {-40, 85, 995, 999985, 99999990}) {
        LineCollector out;
        std::int32_t lineNumber = first;
        writeToothCode(lineNumber, out, {}, job, contour);
        for (std::size_t i = 0; i < out.lines.size(); ++i) {
            const std::string number = "N" + std::to_string(first + static_cast<std::int32_t>(i));
            ASSERT_EQ(out.lines[i].substr(0, number.size() + 1), number + " ") << out.lines[i];
        }
        EXPECT_EQ(out.lines[5], "N" + std::to_string(first + 5) + " G1 X3 Y1");
    }
    // The line numbered 2147483647 is written; the next number is an overflow.
    LineCollector out;
    std::int32_t lineNumber = 2147483647 - 40;
    try {
        writeToothCode(lineNumber, out, {}, job, contour);
        ADD_FAILURE();
    } catch (const support::Error& e) {
        EXPECT_EQ(e.kind(), support::ErrorKind::Overflow);
    }
    ASSERT_EQ(out.lines.size(), 41u);
    EXPECT_EQ(out.lines.back().substr(0, 12), "N2147483647 ");
}

TEST(Emitters, NumbersNeverTakeTheExponentForm) {
    PulleyParameters job = defaultJob();
    job.boreRadius = 3.0000003f / 2; // a bore a hair wider than the cutter
    EXPECT_EQ(writeBore(job)[0], "N101 G0 X0.0000001192093 Y0 Z20");
    job = defaultJob();
    job.layerDepth = 0.00001f;
    job.toothWidth = 0.00002f;
    const std::vector<std::string> lines = writeTooth(job, {{{12345678, 0.00001f}, {-1e-6f, 0}}});
    EXPECT_EQ(lines[0], "N101 G0 X12345680 Y0.00001 Z20");
    EXPECT_EQ(lines[2], "N103 G1 Z-0.00001 F3");
    EXPECT_EQ(lines[3], "N104 G1 X-0.000001 Y0 F200");
}
