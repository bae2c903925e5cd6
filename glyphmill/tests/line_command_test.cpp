#include "glyphmill/generate_command.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/line_command.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "support/text_codec.hpp"

#include "test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using glyphmill::GenerateOutcome;
using glyphmill::LineOptions;

namespace {

glyphmill::GenerateResult engraveLine(std::u32string_view text, const LineOptions& options = {}) {
    return glyphmill::generateLineText(text, SAMPLE_FONT, options);
}

// The characters of the sample font, from the names in its headers (",XX" at the end, in GBK).
std::u32string sampleCharacters() {
    std::ifstream in(SAMPLE_FONT, std::ios::binary);
    std::string line;
    std::u32string characters;
    while (std::getline(in, line)) {
        const std::size_t comma = line.rfind(',');
        if (line.rfind("*0", 0) == 0 && comma != std::string::npos && line.size() - comma == 4) {
            characters += support::decodeGbk(line.substr(comma + 1, 2));
        }
    }
    return characters;
}

class LineCommandFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        font = folder / "gbcbig.shp";
        output = folder / "output.nc";
    }

    TemporaryFolder temporary_;
    fs::path folder = temporary_.path();
    fs::path font, output;
};

} // namespace

// The expected program is built from the interpreter's points of each character, moved by the
// points where the pen of the characters before it stopped.
TEST(LineCommand, TextIsItsCharactersMovedByThePensEndPoints) {
    const std::u32string text = U"中国十川";
    std::vector<glyphmill::EngravingPoint> points;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    for (const char32_t character : text) {
        const auto body = glyphmill::findGlyphDefinition(fs::path(SAMPLE_FONT), character);
        ASSERT_TRUE(body.has_value());
        const auto table = std::get<glyphmill::StrokeTable>(glyphmill::parseStrokes(*body));
        ASSERT_GT(table.size(), 0);
        for (int i = 1; i <= table.size(); ++i) {
            const glyphmill::StrokePoint& p = table.at(i);
            points.push_back(
                {static_cast<float>(originX + p.x), static_cast<float>(originY + p.y), p.pen});
        }
        originX += table.at(table.size()).x;
        originY += table.at(table.size()).y;
    }
    EXPECT_EQ(originX, 80); // four characters of 20 units
    const auto result = engraveLine(text);
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    EXPECT_EQ(result.programText,
              glyphmill::joinProgramLines(glyphmill::writeEngravingCode(points, {})));
}

TEST(LineCommand, OneCharacterWithoutOptionsIsTheWindowsProgram) {
    const std::u32string characters = sampleCharacters();
    ASSERT_GE(characters.size(), 30u);
    for (const char32_t character : characters) {
        const std::u32string text(1, character);
        const auto line = engraveLine(text);
        const auto window = glyphmill::generateEngravingText(text, SAMPLE_FONT);
        ASSERT_EQ(window.outcome, GenerateOutcome::Written);
        EXPECT_EQ(line.outcome, GenerateOutcome::Written);
        EXPECT_EQ(line.programText, window.programText) << support::encodeUtf8(text);
    }
}

TEST(LineCommand, OptionsScaleTheLineAndSetHeightsAndFeed) {
    LineOptions options;
    options.height = 10; // the sample font is 20 units high
    options.spacing = 1;
    options.settings = {3, 0.3f, 300};
    // 一 is (1,10) lifted, (19,10) engraved, (20,0) lifted; the blank advances 10 units.
    const auto result = engraveLine(U"一 一", options);
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    EXPECT_EQ(result.programText, "N0 G90 G21 G01 X0.5 Y5 Z3 F300\r\n"
                                  "N1 G01 X0.5 Y5 Z-0.3\r\n"
                                  "N2 G01 X9.5 Y5 Z-0.3\r\n"
                                  "N3 G01 X9.5 Y5 Z3\r\n"
                                  "N4 G01 X10 Y0 Z3\r\n"
                                  "N5 G01 X17.5 Y5 Z3\r\n"
                                  "N6 G01 X17.5 Y5 Z-0.3\r\n"
                                  "N7 G01 X26.5 Y5 Z-0.3\r\n"
                                  "N8 G01 X26.5 Y5 Z3\r\n"
                                  "N9 G01 X27 Y0 Z3\r\n"
                                  "N10 M30\r\n");
}

TEST(LineCommand, NegativeZeroIsWrittenAsZero) {
    LineOptions options;
    options.height = 0.001; // the second 一 starts at 21 / 20000 - 0.0012 = -0.00015
    options.spacing = -0.0012;
    const auto result = engraveLine(U"一一", options);
    ASSERT_EQ(result.outcome, GenerateOutcome::Written);
    EXPECT_NE(result.programText.find("N4 G01 X0.001 Y0 Z0.5\r\nN5 G01 X0 Y0 Z0.5\r\n"),
              std::string::npos)
        << result.programText;
    EXPECT_EQ(result.programText.find("-0 "), std::string::npos);
}

TEST_F(LineCommandFiles, MissingCharacterInTheMiddleWritesNothing) {
    writeWholeFile(output, "old program\r\n");
    const struct {
        std::u32string text;
        GenerateOutcome outcome;
        std::string message;
    } cases[] = {
        {U"中龘国", GenerateOutcome::NotFound, "字库中没有第2个字符“龘”，不能生成G代码"},
        {U"中 国 x", GenerateOutcome::NotFound, "字库中没有第5个字符“x”，不能生成G代码"},
        {U"", GenerateOutcome::EmptyInput, "请输入要雕刻的文字"},
    };
    for (const auto& c : cases) {
        const auto result = glyphmill::saveProgram(engraveLine(c.text), output);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.programText, "");
        EXPECT_EQ(readWholeFile(output), "old program\r\n");
    }
}

TEST_F(LineCommandFiles, CharacterFailuresNameTheCharacterAndItsPlace) {
    // 中 drawn in two strokes, 国 with more than 100 points, 永 overflowing; the font's height is
    // so small that any real height scales beyond single precision.
    std::string big = "*01,1,\xB9\xFA\r\n";
    for (int i = 0; i < 101; ++i) {
        big += "2,8,(1,1),\r\n";
    }
    writeWholeFile(font, "*0,4,tiny\r\n1e-30,0\r\n*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),1,8,(3,0),0\r\n" +
                             big + "*02,1,\xD3\xC0\r\n2,8,(30000,0),8,(30000,0)\r\n");
    LineOptions huge;
    huge.height = 1e10;
    const struct {
        std::u32string text;
        LineOptions options;
        std::string message;
    } cases[] = {
        {U"中国", {}, "第2个字符“国”的笔画点超过100个，不能生成G代码"},
        {U"永中", {}, "第1个字符“永”的坐标超出范围，不能生成G代码"},
        {U"中", huge, "第1个字符“中”的坐标超出范围，不能生成G代码"},
    };
    for (const auto& c : cases) {
        const auto result = glyphmill::generateLineText(c.text, font, c.options);
        EXPECT_EQ(result.outcome, GenerateOutcome::Failed);
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(LineCommandFiles, CharacterHeightIsReadOnlyWhenNeeded) {
    writeWholeFile(font, "*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),1,8,(3,0),0\r\n");
    EXPECT_EQ(glyphmill::generateLineText(U"中中", font, {}).outcome, GenerateOutcome::Written);
    LineOptions scaled;
    scaled.height = 5;
    for (const auto& [text, options] : {std::pair{std::u32string(U"中 中"), LineOptions{}},
                                        std::pair{std::u32string(U"中"), scaled}}) {
        const auto result = glyphmill::generateLineText(text, font, options);
        EXPECT_EQ(result.outcome, GenerateOutcome::Failed);
        EXPECT_EQ(result.message, glyphmill::messages::noCharacterHeight(font));
    }
    const auto noFont = glyphmill::generateLineText(U"中", folder / "missing.shp", {});
    EXPECT_EQ(noFont.outcome, GenerateOutcome::Failed);
    EXPECT_EQ(noFont.message, glyphmill::messages::fontUnreadable(folder / "missing.shp"));
}

TEST_F(LineCommandFiles, ACharacterThatEngravesNothingIsRefusedLikeAMissingOne) {
    // 中 is found but only travels; a blank needs no shape.
    writeWholeFile(font, "*0,4,f\r\n20,0\r\n*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),2,8,(3,0),0\r\n"
                         "*0D2BB,9,\xD2\xBB\r\n2,8,(1,2),1,8,(3,0),0\r\n");
    const auto result = glyphmill::generateLineText(U"一 中", font, {});
    EXPECT_EQ(result.outcome, GenerateOutcome::NotFound);
    EXPECT_EQ(result.message, "字库中第3个字符“中”没有可雕刻的笔画，不能生成G代码");
    EXPECT_EQ(result.programText, "");
    EXPECT_EQ(glyphmill::generateLineText(U"一　一", font, {}).outcome, GenerateOutcome::Written);
}

TEST(LineCommand, AHeightThatCollapsesEveryPointIsABadValue) {
    LineOptions options;
    for (const double height : {1e-308, 1e-5}) {
        options.height = height;
        const auto result = engraveLine(U"中国", options);
        EXPECT_EQ(result.outcome, GenerateOutcome::BadValue) << height;
        EXPECT_EQ(result.message, glyphmill::messages::heightCollapses());
        EXPECT_EQ(result.programText, "");
    }
    options.height = 0.01; // small, but its points are apart
    EXPECT_EQ(engraveLine(U"中国", options).outcome, GenerateOutcome::Written);
}

TEST(LineCommand, LinesAndTheirOptionsReachTheProgramInMillimetres) {
    LineOptions options;
    options.height = 10; // the sample font is 20 units high
    options.lineSpacing = 5;
    options.top = 30;
    options.left = 7;
    const auto result = engraveLine(U"一一\n一", options);
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    // 一 engraves from (1,10) to (19,10): line 0 is at Y 20 + 5, line 1 15 mm lower.
    EXPECT_EQ(result.programText.rfind("N0 G90 G21 G01 X7.5 Y25 Z0.5\r\n"
                                       "N1 G01 X7.5 Y25 Z-0.5\r\nN2 G01 X16.5 Y25 Z-0.5\r\n",
                                       0),
              0u)
        << result.programText;
    EXPECT_NE(result.programText.find(" G01 X7.5 Y10 Z0.5\r\n"), std::string::npos);
    EXPECT_NE(result.programText.find(" G01 X16.5 Y10 Z-0.5\r\n"), std::string::npos);
}

// The line numbers are 32-bit: a text whose program would pass them is refused before it is laid
// out (the layout of ten million characters would take gigabytes).
TEST_F(LineCommandFiles, ATextTooLongForTheLineCounterIsABadValue) {
    std::string shape = "*0,4,f\r\n20,0\r\n*0D6D0,9,\xD6\xD0\r\n";
    for (int i = 0; i < 50; ++i) {
        shape += "2,8,(1,0),1,8,(1,0),";
    }
    writeWholeFile(font, shape + "0\r\n");
    // 198 lines within a character and 3 between two (the lift, then the travel): 10.9 million
    // characters pass 2^31 - 1.
    const std::u32string text(10'900'000, U'中');
    const auto result = glyphmill::generateLineText(text, font, {});
    EXPECT_EQ(result.outcome, GenerateOutcome::BadValue);
    EXPECT_EQ(result.message, glyphmill::messages::textTooLong(10'900'000ull * 201 - 3));
    EXPECT_EQ(glyphmill::generateLineText(text.substr(0, 1000), font, {}).outcome,
              GenerateOutcome::Written);
}

// The text mode's mirror, turn and width factor move the laid-out points; the program keeps the
// tool's moves, only their places change.
TEST(LineCommand, MirrorTurnAndWidthFactorMoveTheLaidOutText) {
    LineOptions plain;
    plain.height = 10;
    plain.spacing = 1;
    const glyphmill::GenerateResult original = engraveLine(U"中国\n十", plain);
    ASSERT_EQ(original.outcome, GenerateOutcome::Written) << original.message;
    const struct {
        const char* name;
        void (*set)(LineOptions&);
        glyphmill::EngravingPoint (*meant)(const glyphmill::EngravingPoint&);
    } cases[] = {
        {"mirror", [](LineOptions& o) { o.mirror = true; },
         [](const glyphmill::EngravingPoint& p) {
             return glyphmill::EngravingPoint{-p.x, p.y, p.pen};
         }},
        {"rotate 90", [](LineOptions& o) { o.rotate = 90; },
         [](const glyphmill::EngravingPoint& p) {
             return glyphmill::EngravingPoint{-p.y, p.x, p.pen};
         }},
        {"mirror and rotate 180",
         [](LineOptions& o) {
             o.mirror = true;
             o.rotate = 180;
         },
         [](const glyphmill::EngravingPoint& p) {
             return glyphmill::EngravingPoint{p.x, -p.y, p.pen};
         }},
        {"width factor 0.5", [](LineOptions& o) { o.widthFactor = 0.5; },
         [](const glyphmill::EngravingPoint& p) {
             return glyphmill::EngravingPoint{p.x / 2, p.y, p.pen};
         }},
    };
    for (const auto& c : cases) {
        LineOptions options = plain;
        c.set(options);
        const glyphmill::GenerateResult moved = engraveLine(U"中国\n十", options);
        ASSERT_EQ(moved.outcome, GenerateOutcome::Written) << c.name;
        ASSERT_EQ(moved.points.size(), original.points.size()) << c.name;
        for (std::size_t j = 0; j < moved.points.size(); ++j) {
            const glyphmill::EngravingPoint meant = c.meant(original.points[j]);
            ASSERT_NEAR(moved.points[j].x, meant.x, 0.0011) << c.name << " point " << j;
            ASSERT_NEAR(moved.points[j].y, meant.y, 0.0011) << c.name << " point " << j;
            ASSERT_EQ(moved.points[j].pen, meant.pen) << c.name << " point " << j;
        }
    }
}
