#include "support/gcode_dialect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using support::GcodeDialect;

// The line number texts one by one, as a writer prints them.
std::string printLineNumbers(const GcodeDialect& dialect, std::int64_t sequence,
                             std::uint64_t count) {
    std::string text;
    for (std::uint64_t k = 0; k < count; ++k) {
        text += "N" + std::to_string(support::printLineNumber(
                          dialect, sequence + static_cast<std::int64_t>(k)));
    }
    return text;
}

TEST(GcodeDialect, MeasuresLineNumbersAsTheyArePrinted) {
    struct Range {
        std::int64_t sequence;
        std::uint64_t count;
    };
    const Range ranges[] = {{100, 1},    {-45, 100}, {1, 99999},   {99990, 30}, {99999, 2},
                            {5, 250000}, {9995, 12}, {199990, 20}, {0, 1},      {2147483600, 47}};
    for (const GcodeDialect& dialect : support::gcodeDialects()) {
        for (const GcodeDialect& variant : {dialect, support::withoutLineNumbers(dialect)}) {
            for (const Range& r : ranges) {
                if (variant.restartNumbers && r.sequence < 1) {
                    continue;
                }
                const std::string printed =
                    variant.lineNumbers ? printLineNumbers(variant, r.sequence, r.count) : "";
                EXPECT_EQ(support::measureLineNumbers(variant, r.sequence, r.count), printed.size())
                    << variant.name << " " << r.sequence << " " << r.count;
                std::size_t longest = 0;
                for (std::uint64_t k = 0; variant.lineNumbers && k < r.count; ++k) {
                    longest = std::max(longest, 1 + std::to_string(support::printLineNumber(
                                                                       variant, r.sequence + k))
                                                        .size());
                }
                EXPECT_EQ(support::measureLongestLineNumber(variant, r.sequence, r.count), longest)
                    << variant.name << " " << r.sequence << " " << r.count;
            }
        }
    }
}

TEST(GcodeDialect, FanucNumbersStartAgainAtOneAfterTheLargest) {
    const GcodeDialect& fanuc = *support::findGcodeDialect("fanuc");
    EXPECT_EQ(support::printLineNumber(fanuc, 99999), 99999);
    EXPECT_EQ(support::printLineNumber(fanuc, 100000), 1);
    EXPECT_EQ(support::printLineNumber(fanuc, 199998), 99999);
    EXPECT_EQ(support::printLineNumber(fanuc, 199999), 1);
    EXPECT_EQ(support::startLineSequence(fanuc, 100), 1);
    EXPECT_EQ(support::startLineSequence(support::classicDialect(), 100), 100);
}

TEST(GcodeDialect, NumbersTakeAPointWhereTheDialectScalesThem) {
    const GcodeDialect& fanuc = *support::findGcodeDialect("fanuc");
    const GcodeDialect& grbl = *support::findGcodeDialect("grbl");
    struct Case {
        float value;
        const char* fanuc;
        const char* grbl;
    };
    const Case cases[] = {{10, "10.", "10"},
                          {0, "0.", "0"},
                          {-1.675f, "-1.675", "-1.675"},
                          {12345680, "12345680.", "12345680"},
                          {1.192093e-7f, "0.0000001192093", "0.0000001192093"}};
    for (const Case& c : cases) {
        EXPECT_EQ(support::formatDialectNumber(fanuc, c.value), c.fanuc);
        EXPECT_EQ(support::formatDialectNumber(grbl, c.value), c.grbl);
    }
    EXPECT_EQ(support::formatDialectNumber(fanuc, std::int32_t{200}), "200.");
    EXPECT_EQ(support::formatDialectNumber(grbl, std::int32_t{200}), "200");
}

TEST(GcodeDialect, FramesTheProgramAsEachControlWants) {
    auto texts = [](const std::vector<support::FrameLine>& lines) {
        std::string all;
        for (const auto& line : lines) {
            all += (line.numbered ? "#" : "") + line.text + "|";
        }
        return all;
    };
    const auto opening = [&](const char* name) {
        return texts(support::composeOpeningLines(*support::findGcodeDialect(name), "ay.nc"));
    };
    const auto closing = [&](const char* name) {
        return texts(support::composeClosingLines(*support::findGcodeDialect(name)));
    };
    EXPECT_EQ(opening("classic"), "");
    EXPECT_EQ(closing("classic"), "");
    EXPECT_EQ(opening("grbl"), "# G21 G90 G17 G40 G49 G80 G94|");
    EXPECT_EQ(closing("grbl"), "# M5|# M30|");
    EXPECT_EQ(opening("linuxcnc"), "%|# G21 G90 G17 G40 G49 G80 G94|");
    EXPECT_EQ(closing("linuxcnc"), "# M5|# M2|%|");
    EXPECT_EQ(opening("fanuc"), "%|O1000 (ay.nc)|# G21 G90 G17 G40 G49 G80 G94|");
    EXPECT_EQ(closing("fanuc"), "# M5|# M30|%|");
    EXPECT_EQ(closing("mach3"), "# M5|# M30|");
}

TEST(GcodeDialect, ANameCannotEndItsCommentOrTheProgram) {
    EXPECT_EQ(support::composeCommentText("a)G1Z-50(b.nc"), "a_G1Z-50_b.nc");
    EXPECT_EQ(support::composeCommentText("%;x"), "__x");
    EXPECT_EQ(support::composeCommentText("齿轮 1.nc"), "__ 1.nc");
    EXPECT_EQ(support::composeCommentText("tab\there"), "tab_here");
}

TEST(GcodeDialect, EveryDialectIsFoundByItsName) {
    for (const GcodeDialect& dialect : support::gcodeDialects()) {
        EXPECT_EQ(support::findGcodeDialect(dialect.name), &dialect);
    }
    EXPECT_EQ(support::findGcodeDialect("haas"), nullptr);
    EXPECT_EQ(support::listGcodeDialectNames(), "classic, grbl, linuxcnc, mach3 or fanuc");
    EXPECT_TRUE(support::classicDialect().original);
}

} // namespace
