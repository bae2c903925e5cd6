// Fonts that are not what a font file should be are refused with a message, before they are read
// without end: the window's command and the text mode alike.
#include "glyphmill/generate_command.hpp"
#include "glyphmill/line_command.hpp"

#include "test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

class HostileFonts : public ::testing::Test {
  protected:
    // Both commands refuse the font and say why.
    void expectRefused(const fs::path& font, const std::string& reason) {
        const auto window = glyphmill::generateEngravingText(U"中", font);
        EXPECT_EQ(window.outcome, glyphmill::GenerateOutcome::Failed);
        EXPECT_NE(window.message.find("无法读取字库文件："), std::string::npos) << window.message;
        EXPECT_NE(window.message.find(reason), std::string::npos) << window.message;
        const auto text = glyphmill::generateLineText(U"中中", font, {});
        EXPECT_EQ(text.outcome, glyphmill::GenerateOutcome::Failed);
        EXPECT_EQ(text.message, window.message);
    }

    TemporaryFolder temporary_;
    fs::path folder = temporary_.path();
};

const std::string kShape = "*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),1,8,(3,0),0\r\n";

} // namespace

TEST_F(HostileFonts, APipeOrAFolderIsNotReadAtAll) {
    expectRefused(folder, "不是普通文件");
#ifndef _WIN32
    const fs::path pipe = folder / "pipe.shp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    expectRefused(pipe, "不是普通文件"); // opening it to read would wait for a writer forever
#endif
}

TEST_F(HostileFonts, AFileLargerThan256MegabytesIsRefusedBeforeItIsRead) {
    const fs::path large = folder / "large.shp";
    writeWholeFile(large, kShape);
    fs::resize_file(large, 256u * 1024 * 1024 + 1); // sparse: no disk space taken
    expectRefused(large, "文件大于256 MB");
    // At 256 MB the file is read: what then stops it is its one line of zero bytes.
    fs::resize_file(large, 256u * 1024 * 1024);
    expectRefused(large, "有一行长于1 MB");
}

// One limit whatever the line end: a line of 1 048 575 bytes with CR LF used to be refused while
// the same line with LF was read.
TEST_F(HostileFonts, ALineOfAMegabyteIsRefusedAndShorterLinesAreRead) {
    const fs::path font = folder / "long.shp";
    constexpr std::size_t kMegabyte = 1024 * 1024;
    for (const char* ending : {"\n", "\r\n"}) {
        for (const std::string& before : {std::string(), std::string(";a comment") + ending}) {
            writeWholeFile(font, before + std::string(kMegabyte, 'x') + ending + kShape);
            expectRefused(font, "有一行长于1 MB");
            writeWholeFile(font, before + std::string(kMegabyte - 1, 'x') + ending + kShape);
            EXPECT_EQ(glyphmill::generateEngravingText(U"中", font).outcome,
                      glyphmill::GenerateOutcome::Written);
            EXPECT_EQ(glyphmill::generateLineText(U"中", font, {}).outcome,
                      glyphmill::GenerateOutcome::Written);
        }
    }
}
