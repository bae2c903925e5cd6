// glyphmill-cli --layout, run for real with the generated font beside it.
#include "grbl_rules.hpp"
#include "test_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class LayoutCli : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(GLYPHMILL_CLI, folder / "glyphmill-cli");
        fs::copy_file(GENERATED_FONT, folder / "gbcbig.shp");
    }

    CliRun invoke(const std::string& arguments) {
        const std::string command =
            "cd '" + folder.string() + "' && ./glyphmill-cli " + arguments + " >out 2>err";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readWholeFile(folder / "out"), readWholeFile(folder / "err")};
    }

    std::string example(const char* name) const {
        return "'" + (fs::path(EXAMPLES_DIR) / name).string() + "'";
    }

    TemporaryFolder temporary_;
    fs::path folder = temporary_.path();
};

} // namespace

TEST_F(LayoutCli, TheExamplesAreWrittenAndKeepToGrblsRules) {
    const struct {
        const char* layout;
        std::vector<const char*> programs;
    } cases[] = {
        {"round-seal.json", {"out.nc"}},
        {"oval-seal.json", {"out.nc"}},
        {"nameplate.json", {"out-0001.nc", "out-0002.nc", "out-0003.nc"}},
        {"serial-grid.json", {"out.nc"}},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke("--layout " + example(c.layout) + " -o out.nc --svg out.svg");
        ASSERT_EQ(run.status, 0) << c.layout << ": " << run.err;
        for (const char* name : c.programs) {
            const std::string program = readWholeFile(folder / name);
            EXPECT_EQ(program.rfind("N0 G90 G21 G01 ", 0), 0u) << c.layout << " " << name;
            EXPECT_EQ(checkGrblRules(program), std::vector<std::string>{}) << c.layout << name;
            const fs::path picture = fs::path(folder / name).replace_extension(".svg");
            EXPECT_NE(readWholeFile(picture).find("<svg"), std::string::npos) << picture;
            fs::remove(folder / name);
            fs::remove(picture);
        }
    }
}

TEST_F(LayoutCli, EachSerialNumberIsThePlateWithItsNumberInPlace) {
    writeWholeFile(folder / "plate.json", R"({"serial": {"from": 9, "to": 11, "digits": 3},
        "elements": [{"rectangle": {"size": [60, 20]}}, {"text": "编号{serial}"}]})");
    const CliRun run = invoke("--layout plate.json -o plate.nc");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "G代码生成完毕，输出到plate-009.nc … plate-011.nc!\n");
    for (const char* number : {"009", "010", "011"}) {
        writeWholeFile(folder / "one.json", std::string(
                                                R"({"elements": [{"rectangle": {"size": [60, 20]}},
            {"text": "编号)") + number + R"("}]})");
        ASSERT_EQ(invoke("--layout one.json -o one.nc").status, 0);
        EXPECT_EQ(readWholeFile(folder / ("plate-" + std::string(number) + ".nc")),
                  readWholeFile(folder / "one.nc"))
            << number;
    }
    EXPECT_FALSE(fs::exists(folder / "plate.nc"));
}

TEST_F(LayoutCli, TheCommandLineOverridesTheFilesProgramValues) {
    writeWholeFile(folder / "plate.json",
                   R"({"feed": 100, "depth": 0.4, "safe": 1, "elements": [{"text": "中"}]})");
    const CliRun own = invoke("--layout plate.json -o -");
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_NE(own.out.find(" Z1 F100\r\n"), std::string::npos) << own.out.substr(0, 60);
    EXPECT_NE(own.out.find(" Z-0.4\r\n"), std::string::npos);
    const CliRun given = invoke("--layout plate.json --feed 500 --depth 0.1 --safe 2 -o -");
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find(" Z2 F500\r\n"), std::string::npos) << given.out.substr(0, 60);
    EXPECT_NE(given.out.find(" Z-0.1\r\n"), std::string::npos);
    EXPECT_EQ(given.out.find(" Z-0.4\r\n"), std::string::npos);
    // --font replaces the file's font: the sample font has no 中 of this shape, a missing one none.
    const CliRun missingFont = invoke("--layout plate.json --font none.shp -o -");
    EXPECT_EQ(missingFont.status, 1);
    EXPECT_EQ(missingFont.err, "无法读取字库文件：none.shp\n");
}

TEST_F(LayoutCli, ABadLayoutIsRefusedAndNothingIsWritten) {
    const struct {
        std::string layout;
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {R"({"elements": [{"circle": {"radius": 5}}, {"circle": {"radius": -5}}]})", "", 2,
         R"(bad.json: element 2: "circle.radius" wants a positive number)"},
        {R"({"elements": [{"text": "中", "size": 3}]})", "", 2,
         R"(bad.json: element 1: unknown key "size")"},
        {R"({"elements": [{"text": "北京市星光机械有限公司", "arc": {"radius": 10, "from": 150,
            "to": 30}}]})",
         "", 2, "bad.json: element 1: neighbouring characters overlap"},
        {R"({"elements": [{"text": "中"}, {"text": "中龘"}]})", "", 1,
         "element 2: 字库中没有第2个字符“龘”，不能生成G代码"},
        {R"({"elements": [{"text": "  "}]})", "", 2, "element 1: 请输入要雕刻的文字"},
        {R"({"serial": {"to": 2}, "elements": [{"text": "{serial}"}]})", "", 2,
         "-o - takes one program"},
        {R"({"elements": [{"text": "中"}]})", "--height 5", 2,
         "--layout takes --depth, --safe, --feed, --svg, --font and -o"},
        {R"({"elements": [{"text": "中"}]})", "中", 2,
         "give one of CHAR, --text TEXT and --layout"},
        {R"({"elements": [{"text": "中"}]} trailing)", "", 2, "bad.json: not a layout file (JSON)"},
    };
    writeWholeFile(folder / "kept.nc", "old program\r\n");
    for (const auto& c : cases) {
        writeWholeFile(folder / "bad.json", c.layout);
        const std::string output = c.message.starts_with("-o -") ? "-" : "kept.nc";
        const CliRun run =
            invoke("--layout bad.json " + c.arguments + " -o " + output + " --svg bad.svg");
        EXPECT_EQ(run.status, c.status) << c.layout;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readWholeFile(folder / "kept.nc"), "old program\r\n") << c.layout;
        EXPECT_FALSE(fs::exists(folder / "bad.svg"));
        EXPECT_FALSE(fs::exists(folder / "output.nc"));
    }
    // A picture that cannot be written stops every program before the first is written.
    writeWholeFile(folder / "plates.json",
                   R"({"serial": {"to": 2}, "elements": [{"text": "中"}]})");
    const CliRun noPicture = invoke("--layout plates.json -o p.nc --svg none/p.svg");
    EXPECT_EQ(noPicture.status, 1);
    EXPECT_FALSE(fs::exists(folder / "p-1.nc"));
}

TEST_F(LayoutCli, MirrorTurnAndWidthFactorGoWithText) {
    // 一 of the generated font at 10 mm: one bar; its first point moves as each option says.
    const CliRun plain = invoke("--text 一 --height 10 -o -");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto firstXY = [](const std::string& program) {
        const std::size_t x = program.find(" X");
        const std::size_t z = program.find(" Z");
        return program.substr(x + 1, z - x - 1);
    };
    const std::string start = firstXY(plain.out); // "Xa Yb"
    const double x = std::stod(start.substr(1));
    const double y = std::stod(start.substr(start.find('Y') + 1));
    const struct {
        const char* options;
        double x;
        double y;
    } cases[] = {{"--mirror", -x, y}, {"--rotate 90", -y, x}, {"--width-factor 0.5", x / 2, y}};
    for (const auto& c : cases) {
        const CliRun run = invoke(std::string("--text 一 --height 10 -o - ") + c.options);
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
        const std::string moved = firstXY(run.out);
        EXPECT_NEAR(std::stod(moved.substr(1)), c.x, 0.0011) << c.options << ": " << moved;
        EXPECT_NEAR(std::stod(moved.substr(moved.find('Y') + 1)), c.y, 0.0011) << c.options;
    }
    EXPECT_EQ(invoke("--text 一 --width-factor 0 -o -").status, 2);
    EXPECT_EQ(invoke("一 --mirror").status, 2);
}

TEST_F(LayoutCli, ASingleSerialPlateGoesToStandardOutputUnnumbered) {
    writeWholeFile(
        folder / "one.json",
        R"({"serial": {"from": 5, "to": 5, "digits": 3}, "elements": [{"text": "{serial}"}]})");
    const CliRun run = invoke("--layout one.json -o -");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("N0 G90 G21 G01 ", 0), 0u);
    EXPECT_EQ(run.err, "G代码生成完毕，输出到标准输出!\n");
    EXPECT_FALSE(fs::exists(folder / "--005"));
    ASSERT_EQ(invoke("--layout one.json -o one.nc").status, 0);
    EXPECT_EQ(readWholeFile(folder / "one-005.nc"), run.out);
}

TEST_F(LayoutCli, TheDialectComesFromTheFileOrTheCommandLine) {
    writeWholeFile(folder / "grbl.json", R"({"dialect": "grbl", "elements": [{"text": "中"}]})");
    writeWholeFile(folder / "plain.json", R"({"elements": [{"text": "中"}]})");
    const CliRun own = invoke("--layout grbl.json -o -");
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(own.out.starts_with("G21 G90 G17 G40 G49 G80 G94\r\nG90 G21 G01 X")) << own.out;
    EXPECT_NE(own.out.find(" F300\r\n"), std::string::npos);
    EXPECT_TRUE(own.out.ends_with("\r\nM5\r\nM30\r\n"));
    const CliRun given = invoke("--layout grbl.json --dialect linuxcnc -o -");
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_TRUE(given.out.starts_with("%\r\nN1 G21 G90 G17")) << given.out;
    EXPECT_TRUE(given.out.ends_with(" M2\r\n%\r\n"));
    const CliRun unnumbered = invoke("--layout plain.json --dialect fanuc --line-numbers off -o -");
    ASSERT_EQ(unnumbered.status, 0) << unnumbered.err;
    EXPECT_TRUE(unnumbered.out.starts_with("%\r\nO1000 (STDOUT)\r\nG21 G90")) << unnumbered.out;
    EXPECT_TRUE(invoke("--layout plain.json -o -").out.starts_with("N0 G90 G21 G01 X"));

    const struct {
        std::string layout;
        std::string arguments;
        std::string message;
    } refused[] = {
        {R"({"dialect": "haas", "elements": [{"text": "中"}]})", "", R"("dialect" wants)"},
        {R"({"dialect": 1, "elements": [{"text": "中"}]})", "", R"("dialect" wants)"},
        {R"({"elements": [{"text": "中"}]})", "--line-numbers off", "--line-numbers off goes"},
    };
    for (const auto& c : refused) {
        writeWholeFile(folder / "bad.json", c.layout);
        const CliRun run = invoke("--layout bad.json " + c.arguments + " -o -");
        EXPECT_EQ(run.status, 2) << c.layout;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}
