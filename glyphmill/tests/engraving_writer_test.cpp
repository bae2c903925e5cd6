#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_layout.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

using glyphmill::EngravingPoint;
using glyphmill::EngravingSettings;

namespace {

std::vector<std::string> engrave(std::u32string_view body,
                                 const EngravingSettings& settings = EngravingSettings{}) {
    const glyphmill::LineGlyph glyph =
        std::get<glyphmill::StrokeTable>(glyphmill::parseStrokes(body));
    const glyphmill::LineLayout layout = glyphmill::layOutLine({&glyph, 1}, {});
    return glyphmill::writeEngravingCode(std::get<std::vector<EngravingPoint>>(layout), settings);
}

} // namespace

TEST(EngravingWriter, WritesMovesByThePenChangeBetweenPoints) {
    const struct {
        const char* name;
        std::u32string body;
        std::vector<std::string> lines;
    } cases[] = {
        {"no points", U"", {"N0 G90 G01 X0 Y0 Z0.5", "N1 M30"}},
        {"unset pens suppress their own line and the next",
         U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),2,8,(3,-6),0",
         {"N0 G90 G01 X-7 Y-22 Z0.5", "N1 G01 X-1 Y-14 Z-0.5", "N2 G01 X-1 Y-14 Z0.5",
          "N3 G01 X2 Y-20 Z0.5", "N4 M30"}},
        {"two pen-up points travel once",
         U"2,8,(1,2),2,8,(3,4),2,8,(5,6)",
         {"N0 G90 G01 X1 Y2 Z0.5", "N1 G01 X4 Y6 Z0.5", "N2 G01 X9 Y12 Z0.5", "N3 M30"}},
        {"plunge, engrave, lift, travel",
         U"2,8,(1,1),1,8,(2,0),8,(0,2),2,8,(5,5)",
         {"N0 G90 G01 X1 Y1 Z0.5", "N1 G01 X1 Y1 Z-0.5", "N2 G01 X3 Y1 Z-0.5", "N3 G01 X3 Y3 Z-0.5",
          "N4 G01 X3 Y3 Z0.5", "N5 G01 X8 Y8 Z0.5", "N6 M30"}},
        {"the widest coordinates",
         U"2,8,(-32768,32767)",
         {"N0 G90 G01 X-32768 Y32767 Z0.5", "N1 M30"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engrave(c.body), c.lines) << c.name;
    }
}

TEST(EngravingWriter, SettingsChooseTheHeightsAndTheFeed) {
    EngravingSettings settings;
    settings.liftedHeight = 5;
    settings.engravingDepth = 0.3f;
    settings.feed = 300;
    EXPECT_EQ(engrave(U"2,8,(1,1),1,8,(2,0),2,8,(1,1)", settings),
              (std::vector<std::string>{"N0 G90 G01 X1 Y1 Z5 F300", "N1 G01 X1 Y1 Z-0.3",
                                        "N2 G01 X3 Y1 Z-0.3", "N3 G01 X3 Y1 Z5", "N4 G01 X4 Y2 Z5",
                                        "N5 M30"}));
}

TEST(EngravingWriter, WritesMillimetresWithoutTrailingZeros) {
    const std::vector<EngravingPoint> points = {
        {0.062f, -0.0f, 2}, {12.5f, 3.75f, 1}, {-0.001f, 1234.567f, 1}};
    EXPECT_EQ(glyphmill::writeEngravingCode(points, {}),
              (std::vector<std::string>{"N0 G90 G01 X0.062 Y0 Z0.5", "N1 G01 X0.062 Y0 Z-0.5",
                                        "N2 G01 X12.5 Y3.75 Z-0.5",
                                        "N3 G01 X-0.001 Y1234.567 Z-0.5", "N4 M30"}));
}

// Machine controllers do not read the exponent form: tiny depths and huge coordinates are written
// in plain decimals with the same significant digits.
TEST(EngravingWriter, WritesNoNumberInExponentForm) {
    EngravingSettings settings;
    settings.engravingDepth = 0.00001f;
    settings.liftedHeight = 12345678.0f;
    settings.feed = 0.0000001192093f;
    const std::vector<EngravingPoint> points = {{20000000.0f, 0.000123f, 2},
                                                {20000000.0f, 0.000123f, 1}};
    EXPECT_EQ(glyphmill::writeEngravingCode(points, settings),
              (std::vector<std::string>{"N0 G90 G01 X20000000 Y0.000123 Z12345680 F0.0000001192093",
                                        "N1 G01 X20000000 Y0.000123 Z-0.00001",
                                        "N2 G01 X20000000 Y0.000123 Z-0.00001", "N3 M30"}));
}

namespace {

// A line's words without its number: each letter with the value its number means, so that
// "X24." and "X24" are the same coordinate.
std::vector<std::pair<char, double>> readWords(const std::string& line) {
    std::vector<std::pair<char, double>> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        if (word.front() != 'N') {
            words.emplace_back(word.front(), std::stod(word.substr(1)));
        }
    }
    return words;
}

} // namespace

// A dialect changes the form, never the motion: the classic program's lines, line for line,
// between the dialect's own, with a feed where the classic program has none.
TEST(EngravingWriter, EveryDialectWritesTheClassicMoves) {
    const std::u32string body = U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),2,8,(3,-6),1,8,(2,2),0";
    for (const std::optional<float> feed : {std::optional<float>{}, std::optional<float>{120}}) {
        EngravingSettings settings;
        settings.feed = feed;
        settings.programName = "ay.nc";
        const std::vector<std::string> classic = engrave(body, settings);
        for (const support::GcodeDialect& dialect : support::gcodeDialects()) {
            for (const support::GcodeDialect& form :
                 {dialect, support::withoutLineNumbers(dialect)}) {
                if (form.original && !form.lineNumbers) {
                    continue;
                }
                settings.dialect = &form;
                const std::vector<std::string> lines = engrave(body, settings);
                const std::size_t opening =
                    support::composeOpeningLines(form, settings.programName).size();
                const std::size_t closing = support::composeClosingLines(form).size();
                // The classic program ends with its own M30; the dialects' ends replace it.
                const std::size_t moves = classic.size() - 1;
                ASSERT_EQ(lines.size(), opening + moves + (form.original ? 1 : closing))
                    << form.name;
                auto start = readWords(classic[0]);
                if (!feed && !form.original) {
                    start.emplace_back('F', glyphmill::feedWhereNoneGiven);
                }
                EXPECT_EQ(readWords(lines[opening]), start) << form.name;
                for (std::size_t i = 1; i < moves; ++i) {
                    EXPECT_EQ(readWords(lines[opening + i]), readWords(classic[i]))
                        << form.name << ": " << lines[opening + i];
                }
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const bool frame = lines[i] == "%" || lines[i].starts_with("O");
                    EXPECT_EQ(lines[i].starts_with("N"), form.lineNumbers && !frame) << lines[i];
                    std::istringstream words(lines[i]);
                    for (std::string word; !frame && words >> word;) {
                        const bool coordinate =
                            std::string_view("XYZF").find(word[0]) != std::string_view::npos;
                        EXPECT_TRUE(!coordinate || !form.decimalPoints ||
                                    word.find('.') != std::string::npos)
                            << lines[i];
                    }
                }
            }
        }
    }
}

TEST(EngravingWriter, FanucCoordinatesTakeAPointAndTheProgramItsNumber) {
    EngravingSettings settings;
    settings.dialect = support::findGcodeDialect("fanuc");
    settings.programName = "sign (1).nc";
    const std::vector<std::string> lines = engrave(U"2,8,(1,1),1,8,(2,0)", settings);
    const std::vector<std::string> expected = {"%",
                                               "O1000 (sign _1_.nc)",
                                               "N1 G21 G90 G17 G40 G49 G80 G94",
                                               "N2 G90 G01 X1. Y1. Z0.5 F300.",
                                               "N3 G01 X1. Y1. Z-0.5",
                                               "N4 G01 X3. Y1. Z-0.5",
                                               "N5 M5",
                                               "N6 M30",
                                               "%"};
    EXPECT_EQ(lines, expected);
}
