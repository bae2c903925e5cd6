// Runs the real glyphmill-cli: default files beside the executable, standard output and messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class GlyphmillCli : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("glyphmill-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A copy of the program with a font beside it, as users install it; the small sample font
        // keeps the expected programs short.
        fs::copy_file(GLYPHMILL_CLI, folder / "glyphmill-cli");
        fs::copy_file(SAMPLE_FONT, folder / "gbcbig.shp");
    }
    void TearDown() override { fs::remove_all(folder); }

    CliRun invoke(const std::string& arguments) {
        const std::string command = "'" + (folder / "glyphmill-cli").string() + "' " + arguments +
                                    " >'" + (folder / "out").string() + "' 2>'" +
                                    (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readFile(folder / "out"), readFile(folder / "err")};
    }

    fs::path folder;
};

} // namespace

TEST_F(GlyphmillCli, WritesOutputBesideTheExecutableByDefault) {
    const CliRun run = invoke("中");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "G代码生成完毕，输出到文件所在目录下的output.nc!\n");
    const std::string program = readFile(folder / "output.nc");
    EXPECT_EQ(program.rfind("N0 G90 G01 X3 Y15 Z0.5\r\nN1 G01 X3 Y15 Z-0.5\r\n", 0), 0u);
    EXPECT_NE(program.find(" M30\r\n"), std::string::npos);
}

TEST_F(GlyphmillCli, StandardOutputHoldsOnlyTheProgram) {
    const CliRun toStdout = invoke("中 -o -");
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(invoke("中 -o '" + (folder / "x.nc").string() + "'").status, 0);
    EXPECT_EQ(toStdout.out, readFile(folder / "x.nc"));
    EXPECT_FALSE(fs::exists(folder / "output.nc"));
}

TEST_F(GlyphmillCli, MessagesGoToStandardErrorWithFailureStatus) {
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"''", "请输入一个汉字\n"},
        {"中国", "只可输入一个汉字，请重新输入！\n"},
        {"龘", "不能生成G代码，请检查是否输入有误\n"},
        {"中 --font '" + (folder / "none.shp").string() + "'",
         "无法读取字库文件：" + (folder / "none.shp").string() + "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(folder / "output.nc"));
    EXPECT_NE(invoke("").status, 0);
    EXPECT_NE(invoke("中 -o").status, 0);
}
