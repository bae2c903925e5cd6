#include "glyphmill/generate_command.hpp"
#include "glyphmill/messages.hpp"
#include "support/text_codec.hpp"

#include "test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using glyphmill::GenerateOutcome;

namespace {

class GenerateCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        font = folder / "gbcbig.shp";
        output = folder / "output.nc";
        // GBK bytes of a small font: 中 drawn as two strokes, 国 with more than 100 points, 永
        // overflowing.
        std::string big = "*01,1,\xB9\xFA\r\n";
        for (int i = 0; i < 101; ++i) {
            big += "2,8,(1,1),\r\n";
        }
        writeWholeFile(font, "*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),1,8,(3,0),\r\n8,(0,4),0\r\n" + big +
                                 "*02,1,\xD3\xC0\r\n2,8,(30000,0),8,(30000,0)\r\n");
    }

    glyphmill::GenerateResult run(std::u32string_view text) {
        return glyphmill::generateEngraving(text, font, output);
    }

    TemporaryFolder temporary_;
    fs::path folder = temporary_.path();
    fs::path font, output;
};

} // namespace

TEST_F(GenerateCommand, FoundCharacterReplacesTheOutputWithCrLfLines) {
    writeWholeFile(output, "an older and much longer program\r\n");
    const auto result = run(U"中");
    ASSERT_EQ(result.outcome, GenerateOutcome::Written);
    EXPECT_EQ(result.message, "G代码生成完毕，输出到文件所在目录下的output.nc!");
    const std::string expected =
        "N0 G90 G01 X1 Y2 Z0.5\r\nN1 G01 X1 Y2 Z-0.5\r\nN2 G01 X4 Y2 Z-0.5\r\n"
        "N3 G01 X4 Y6 Z-0.5\r\nN4 M30\r\n";
    EXPECT_EQ(result.programText, expected);
    EXPECT_EQ(readWholeFile(output), expected);
    EXPECT_FALSE(fs::exists(folder / "output.nc.partial"));
}

TEST_F(GenerateCommand, ChecksAndFailuresLeaveTheOldOutputAlone) {
    const struct {
        std::u32string text;
        GenerateOutcome outcome;
        std::string message;
    } cases[] = {
        {U"", GenerateOutcome::EmptyInput, glyphmill::messages::kEnterCharacter},
        {U"中国", GenerateOutcome::TooManyCharacters, glyphmill::messages::kOnlyOneCharacter},
        {U"a", GenerateOutcome::NotFound, glyphmill::messages::kCannotGenerate},
        {U"国", GenerateOutcome::Failed, "该汉字的笔画点超过100个，不能生成G代码"},
        {U"永", GenerateOutcome::Failed, glyphmill::messages::kCoordinateOverflow},
    };
    for (const auto& c : cases) {
        writeWholeFile(output, "old program\r\n");
        const auto result = run(c.text);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(readWholeFile(output), "old program\r\n");
    }
}

TEST_F(GenerateCommand, OneCharacterOutsideTheBasicPlaneCountsAsOne) {
    EXPECT_EQ(run(U"\U00020000").outcome, GenerateOutcome::NotFound);
}

TEST_F(GenerateCommand, UnreadableFontAndUnwritableOutputSayWhatFailed) {
    const auto noFont = glyphmill::generateEngraving(U"中", folder / "missing.shp", output);
    EXPECT_EQ(noFont.outcome, GenerateOutcome::Failed);
    EXPECT_NE(noFont.message.find(glyphmill::messages::kFontUnreadable), std::string::npos);
    EXPECT_NE(noFont.message.find("missing.shp"), std::string::npos);

    writeWholeFile(output, "kept\r\n");
    fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto readOnly = glyphmill::generateEngraving(U"中", font, output);
    fs::permissions(output, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readOnly.outcome, GenerateOutcome::Failed);
    EXPECT_NE(readOnly.message.find(glyphmill::messages::kOutputUnwritable), std::string::npos);
    EXPECT_EQ(readWholeFile(output), "kept\r\n");

    const auto noFolder =
        glyphmill::generateEngraving(U"中", font, folder / "absent" / "output.nc");
    EXPECT_EQ(noFolder.outcome, GenerateOutcome::Failed);
    EXPECT_NE(noFolder.message.find(glyphmill::messages::kOutputUnwritable), std::string::npos);
    EXPECT_NE(noFolder.message.find("output.nc"), std::string::npos);
}

TEST_F(GenerateCommand, SampleFontEngravesEveryCharacterItNames) {
    std::ifstream in(SAMPLE_FONT, std::ios::binary);
    std::string line;
    int engraved = 0;
    while (std::getline(in, line)) {
        const std::size_t comma = line.rfind(',');
        if (line.rfind("*0", 0) != 0 || comma == std::string::npos || line.size() - comma != 4) {
            continue; // headers of characters end with ",XX\r" (two GBK bytes)
        }
        const std::u32string character = support::decodeGbk(line.substr(comma + 1, 2));
        const auto result = glyphmill::generateEngravingText(character, SAMPLE_FONT);
        EXPECT_EQ(result.outcome, GenerateOutcome::Written) << line;
        EXPECT_NE(result.programText.find("Z-0.5"), std::string::npos) << line;
        ++engraved;
    }
    EXPECT_GE(engraved, 30);
}
