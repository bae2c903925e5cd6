// Runs the real glyphmill-cli: default files beside the executable, standard output and messages.
#include "grbl_rules.hpp"
#include "test_files.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class GlyphmillCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // A copy of the program with a font beside it, as users install it; the small sample font
        // keeps the expected programs short.
        fs::copy_file(GLYPHMILL_CLI, folder / "glyphmill-cli");
        fs::copy_file(SAMPLE_FONT, folder / "gbcbig.shp");
    }

    CliRun invoke(const std::string& arguments) {
        const std::string command = "'" + (folder / "glyphmill-cli").string() + "' " + arguments +
                                    " >'" + (folder / "out").string() + "' 2>'" +
                                    (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readWholeFile(folder / "out"), readWholeFile(folder / "err")};
    }

    TemporaryFolder temporary_;
    fs::path folder = temporary_.path();
};

} // namespace

TEST_F(GlyphmillCli, WritesOutputBesideTheExecutableByDefault) {
    const CliRun run = invoke("中");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "G代码生成完毕，输出到文件所在目录下的output.nc!\n");
    const std::string program = readWholeFile(folder / "output.nc");
    EXPECT_EQ(program.rfind("N0 G90 G01 X3 Y15 Z0.5\r\nN1 G01 X3 Y15 Z-0.5\r\n", 0), 0u);
    EXPECT_NE(program.find(" M30\r\n"), std::string::npos);
}

TEST_F(GlyphmillCli, StandardOutputHoldsOnlyTheProgram) {
    const CliRun toStdout = invoke("中 -o -");
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(invoke("中 -o '" + (folder / "x.nc").string() + "'").status, 0);
    EXPECT_EQ(toStdout.out, readWholeFile(folder / "x.nc"));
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

TEST_F(GlyphmillCli, TextOfOneCharacterIsTheCharactersProgram) {
    EXPECT_EQ(invoke("中 -o '" + (folder / "char.nc").string() + "'").status, 0);
    EXPECT_EQ(invoke("--text 中 -o '" + (folder / "text.nc").string() + "'").status, 0);
    const std::string program = readWholeFile(folder / "char.nc");
    EXPECT_EQ(program.rfind("N0 G90 G01 X3 Y15 Z0.5\r\n", 0), 0u);
    EXPECT_EQ(readWholeFile(folder / "text.nc"), program);
}

TEST_F(GlyphmillCli, TextOptionsReachTheProgram) {
    const CliRun run = invoke("--text 一一 --height 10 --spacing 0.5 --depth 0.3 --safe 3 "
                              "--feed 300 -o -");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "N0 G90 G21 G01 X0.5 Y5 Z3 F300\r\n"
                       "N1 G01 X0.5 Y5 Z-0.3\r\n"
                       "N2 G01 X9.5 Y5 Z-0.3\r\n"
                       "N3 G01 X9.5 Y5 Z3\r\n"
                       "N4 G01 X10 Y0 Z3\r\n"
                       "N5 G01 X11 Y5 Z3\r\n"
                       "N6 G01 X11 Y5 Z-0.3\r\n"
                       "N7 G01 X20 Y5 Z-0.3\r\n"
                       "N8 G01 X20 Y5 Z3\r\n"
                       "N9 G01 X20.5 Y0 Z3\r\n"
                       "N10 M30\r\n");
}

TEST_F(GlyphmillCli, MissingCharacterOrEmptyTextWritesNothing) {
    const std::string output = (folder / "kept.nc").string();
    std::ofstream(output, std::ios::binary) << "old program\r\n";
    // A missing character ends with status 1; an empty text is a bad value (status 2).
    const struct {
        std::string text;
        std::string message;
        int status;
    } cases[] = {
        {"中龘国", "字库中没有第2个字符“龘”，不能生成G代码\n", 1},
        {"''", "请输入要雕刻的文字\n", 2},
        {"' \n　'", "请输入要雕刻的文字\n", 2},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke("--text " + c.text + " --height 20 -o '" + output + "'");
        EXPECT_EQ(run.status, c.status) << c.text;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(readWholeFile(output), "old program\r\n");
    }
}

TEST_F(GlyphmillCli, BadValuesAndCombinationsAreRefusedWithStatusTwo) {
    const std::string output = (folder / "kept.nc").string();
    std::ofstream(output, std::ios::binary) << "old program\r\n";
    const struct {
        std::string options;
        std::string says;
    } cases[] = {
        {"--height 0", "--height wants"},     {"--height -1", "--height wants"},
        {"--height abc", "--height wants"},   {"--height ''", "--height wants"},
        {"--height 1e999", "--height wants"}, {"--height nan", "--height wants"},
        {"--spacing abc", "--spacing wants"}, {"--spacing 1,5", "--spacing wants"},
        {"--depth 0", "--depth wants"},       {"--depth -0.3", "--depth wants"},
        {"--depth 1e-50", "--depth wants"},   {"--safe 0", "--safe wants"},
        {"--safe -1", "--safe wants"},        {"--feed 0", "--feed wants"},
        {"--feed -300", "--feed wants"},      {"--feed F300", "--feed wants"},
        {"--feed 1e39", "--feed wants"},      {"中", "either CHAR or --text"},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke("--text 中 " + c.options + " -o '" + output + "'");
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.options << ": " << run.err;
        EXPECT_EQ(readWholeFile(output), "old program\r\n");
    }
    const CliRun noValue = invoke("--text 中 --height");
    EXPECT_EQ(noValue.status, 2);
    EXPECT_NE(noValue.err.find("--height needs a value"), std::string::npos);
    const CliRun optionWithoutText = invoke("中 --height 20");
    EXPECT_EQ(optionWithoutText.status, 2);
    EXPECT_NE(optionWithoutText.err.find("go with --text"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "output.nc"));
}

// Every point fits single precision but the text's width does not: the picture was "infmm" wide.
TEST_F(GlyphmillCli, ATextWiderThanSinglePrecisionIsABadValue) {
    const std::string output = (folder / "wide.nc").string();
    const std::string picture = (folder / "wide.svg").string();
    const CliRun run = invoke("--text 一一一 --x -2e38 --spacing 2e38 --svg '" + picture +
                              "' -o '" + output + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "参数不正确，请重新输入\n");
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_EQ(invoke("--text 一一一 --x -1e38 --spacing 1e38 -o '" + output + "'").status, 0);
}

TEST_F(GlyphmillCli, SuccessNamesTheFileTheProgramWentTo) {
    const std::string output = (folder / "sign.nc").string();
    EXPECT_EQ(invoke("中 -o '" + output + "'").err, "G代码生成完毕，输出到" + output + "!\n");
    EXPECT_EQ(invoke("--text 中 -o -").err, "G代码生成完毕，输出到标准输出!\n");
    EXPECT_EQ(invoke("中").err, "G代码生成完毕，输出到文件所在目录下的output.nc!\n");
}

TEST_F(GlyphmillCli, NewOptionsRefuseBadValuesWithStatusTwoAndWriteNothing) {
    const std::string output = (folder / "kept.nc").string();
    const std::string picture = (folder / "kept.svg").string();
    writeWholeFile(folder / "latin1.txt", "caf\xE9\n");
    writeWholeFile(folder / "empty.txt", "\xEF\xBB\xBF\r\n");
    const struct {
        std::string options;
        std::string says;
    } cases[] = {
        {"--text 中 --align middle", "--align wants left, center or right"},
        {"--text 中 --align ''", "--align wants"},
        {"--text 中 --line-spacing -1", "--line-spacing wants"},
        {"--text 中 --line-spacing abc", "--line-spacing wants"},
        {"--text 中 --x nan", "--x wants"},
        {"--text 中 --x 1e999", "--x wants"},
        {"--text 中 --y inf", "--y wants"},
        {"--text 中 --y ''", "--y wants"},
        {"--text 中 --height -20", "--height wants"},
        {"--text 中 --height 1e-308", "参数不正确，请重新输入"},
        {"--text-file '" + (folder / "missing.txt").string() + "'", "cannot be read"},
        {"--text-file '" + folder.string() + "'", "cannot be read"},
        {"--text-file '" + (folder / "latin1.txt").string() + "'", "is not valid UTF-8"},
        {"--text-file '" + (folder / "empty.txt").string() + "'", "请输入要雕刻的文字"},
        {"--text \"$(printf 'caf\\351')\"", "--text is not valid UTF-8"},
        {"--text 中 --text-file '" + (folder / "empty.txt").string() + "'", "one of --text"},
        {"中 --vertical", "go with --text"},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke(c.options + " --svg '" + picture + "' -o '" + output + "'");
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.options << ": " << run.err;
        EXPECT_FALSE(fs::exists(output)) << c.options;
        EXPECT_FALSE(fs::exists(picture)) << c.options;
    }
    EXPECT_FALSE(fs::exists(folder / "output.nc"));
}

// An argument that is not UTF-8 used to become a substitute character, which a font line with a
// byte that does not decode then matched.
TEST_F(GlyphmillCli, ACharacterThatIsNotUtf8IsRefusedInsteadOfMatchingADamagedLine) {
    writeWholeFile(folder / "gbcbig.shp",
                   "*0,4,f\r\n20,0\r\n;; damaged \xFF\r\n2,8,(1,1),1,8,(2,2),0\r\n");
    const CliRun run = invoke("\"$(printf '\\377')\" -o -");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("CHAR is not valid UTF-8"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(GlyphmillCli, ATextFileWithOrWithoutMarkAndCrLfIsTheTextWithLineBreaks) {
    writeWholeFile(folder / "crlf.txt", "\xEF\xBB\xBF一十\r\n十一\r\n");
    writeWholeFile(folder / "lf.txt", "一十\n十一");
    const CliRun fromArgument = invoke("--text '一十\n十一' --height 5 -o -");
    ASSERT_EQ(fromArgument.status, 0) << fromArgument.err;
    EXPECT_EQ(invoke("--text-file '" + (folder / "crlf.txt").string() + "' --height 5 -o -").out,
              fromArgument.out);
    EXPECT_EQ(invoke("--text-file '" + (folder / "lf.txt").string() + "' --height 5 -o -").out,
              fromArgument.out);
    // A lone CR ends a line too; it used to be looked up as a character.
    writeWholeFile(folder / "cr.txt", "一十\r十一\r");
    EXPECT_EQ(invoke("--text-file '" + (folder / "cr.txt").string() + "' --height 5 -o -").out,
              fromArgument.out);
}

// A message naming a NUL of the text used to end at the NUL.
TEST_F(GlyphmillCli, AMessageIsWrittenWholeWhenItNamesANul) {
    writeWholeFile(folder / "nul.txt", std::string("一") + '\0' + "十");
    const CliRun run = invoke("--text-file '" + (folder / "nul.txt").string() + "' -o -");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.size(),
              run.err.find("，不能生成G代码\n") + std::string("，不能生成G代码\n").size())
        << run.err;
    EXPECT_NE(run.err.find('\0'), std::string::npos);
}

TEST_F(GlyphmillCli, ProgramsWithAFeedKeepToGrblsRules) {
    for (const std::string options :
         {"--text 中 --feed 300", "--text '中国\n十' --height 20 --feed 300 --align center",
          "--text '一十\n中' --vertical --height 12.5 --feed 1200 --x -100 --y 300"}) {
        const CliRun run = invoke(options + " -o -");
        ASSERT_EQ(run.status, 0) << options << ": " << run.err;
        EXPECT_EQ(checkGrblRules(run.out), std::vector<std::string>{}) << options;
    }
    // The checker itself: what GRBL stops at.
    EXPECT_EQ(checkGrblRules("N0 G90 G01 X1 Y1 Z0.5\r\n").size(), 1u);
    EXPECT_EQ(checkGrblRules("N0 G90 G01 X1 Y1 Z0.5 F100\r\nN10000000 M30\r\n").size(), 1u);
    EXPECT_EQ(checkGrblRules("N0 G90 G01 F100 X" + std::string(80, '1') + "\r\n").size(), 1u);
    EXPECT_EQ(checkGrblRules("N0 G90 G01 F100 X1 Q2\r\n").size(), 1u);
}

TEST_F(GlyphmillCli, SvgPictureOfTheProgramInMillimetres) {
    const std::string picture = (folder / "sign.svg").string();
    const CliRun run = invoke("--text '一\n十' --height 10 --svg '" + picture + "' -o '" +
                              (folder / "sign.nc").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readWholeFile(picture);
    // 一 engraves from (0.5, 5) to (9.5, 5); the drawing reaches from X 0.5 to 10 and Y -10 to 5,
    // with 2 mm to spare on every side.
    EXPECT_NE(svg.find("<line x1=\"0.5\" y1=\"-5\" x2=\"9.5\" y2=\"-5\"/>"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("width=\"13.5mm\" height=\"19mm\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("id=\"travel\""), std::string::npos);
    // A picture that cannot be written where asked stops the command before the program.
    const CliRun nowhere = invoke("--text 一 --svg '" + (folder / "none" / "x.svg").string() +
                                  "' -o '" + (folder / "kept.nc").string() + "'");
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.err, "无法写入图片文件：" + (folder / "none" / "x.svg").string() + "\n");
    EXPECT_FALSE(fs::exists(folder / "kept.nc"));
    // Another SVG reader than ours draws it.
    const std::string png = (folder / "sign.png").string();
    ASSERT_EQ(std::system(("rsvg-convert -w 200 '" + picture + "' -o '" + png + "'").c_str()), 0);
    EXPECT_EQ(readWholeFile(png).substr(1, 3), "PNG");
}

// The program and its picture in one file left the picture there while the completion message
// named the program; a link or another spelling is the same file.
TEST_F(GlyphmillCli, OneFileNamedForProgramAndPictureIsRefusedBeforeAnythingIsWritten) {
    writeWholeFile(folder / "kept.nc", "old\r\n");
    fs::create_symlink(folder / "kept.nc", folder / "link.svg");
    const std::string kept = (folder / "kept.nc").string();
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"--text AB -o '" + kept + "' --svg '" + kept + "'", "-o and --svg"},
        {"--text AB -o '" + kept + "' --svg '" + (folder / "link.svg").string() + "'",
         "-o and --svg"},
        {"--text AB -o '" + (folder / "." / "kept.nc").string() + "' --svg '" + kept + "'",
         "-o and --svg"},
        {"--text AB -o - --svg -", "-o and --svg"},
        {"--text AB --svg '" + (folder / "output.nc").string() + "'", "output.nc and --svg"},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.named + " name the same file: ", 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readWholeFile(folder / "kept.nc"), "old\r\n");
        EXPECT_FALSE(fs::exists(folder / "output.nc"));
    }
}

// A text too large for the memory the process may have ended in an uncaught exception (status 134);
// it is told as a failure, the old program kept.
TEST_F(GlyphmillCli, ATextTooLargeForMemoryFailsWithTheSystemsText) {
    writeWholeFile(folder / "kept.nc", "old\r\n");
    // 60 million characters take 240 MB as code points alone.
    writeWholeFile(folder / "text.txt", std::string(60'000'000, 'A'));
    const std::string command = "ulimit -v 200000; '" + (folder / "glyphmill-cli").string() +
                                "' --text-file '" + (folder / "text.txt").string() + "' -o '" +
                                (folder / "kept.nc").string() + "' 2>'" +
                                (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readWholeFile(folder / "err"), "Cannot allocate memory\n");
    EXPECT_EQ(readWholeFile(folder / "kept.nc"), "old\r\n");
}

// "-" is standard output for every output option, as for -o.
TEST_F(GlyphmillCli, PictureToStandardOutput) {
    const CliRun run = invoke("--text 一 --svg - -o '" + (folder / "a.nc").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("<?xml", 0), 0u);
    EXPECT_NE(run.out.find("</svg>"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "-"));
    EXPECT_NE(readWholeFile(folder / "a.nc").find("G01"), std::string::npos);
}

// With the generated font: mixed Chinese, Latin and full-width lines, and one character typed as
// text is the window's program byte for byte.
TEST_F(GlyphmillCli, TheDefaultFontEngravesWhatUsersType) {
    fs::copy_file(GENERATED_FONT, folder / "gbcbig.shp", fs::copy_options::overwrite_existing);
    for (const std::string character : {"中", "国", "永", "龍", "爨", "年", "你", "好"}) {
        const CliRun asCharacter = invoke(character + " -o -");
        ASSERT_EQ(asCharacter.status, 0) << character;
        EXPECT_EQ(invoke("--text " + character + " -o -").out, asCharacter.out) << character;
    }
    const CliRun mixed =
        invoke("--text '2024年 ABC abc\n你好，世界！《中国》（D）' --height 10 --feed 300 -o -");
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_EQ(mixed.out.rfind("N0 G90 G21 G01 ", 0), 0u);
    EXPECT_EQ(checkGrblRules(mixed.out), std::vector<std::string>{});
    const CliRun missing = invoke("--text 'ABC\n好\t' -o -");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "字库中没有第6个字符“\t”，不能生成G代码\n");
}

// A device node and a link of the test's own (CI runs as root); the system's are never touched.
TEST_F(GlyphmillCli, DevicesAreWrittenInPlaceAndLinksKeptAndWriteErrorsReported) {
    writeWholeFile(folder / "real.nc", "old");
    fs::create_symlink(folder / "real.nc", folder / "link.nc");
    EXPECT_EQ(invoke("中 -o '" + (folder / "link.nc").string() + "'").status, 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.nc"));
    EXPECT_EQ(readWholeFile(folder / "real.nc").rfind("N0 G90 G01 ", 0), 0u);

    const fs::path full = folder / "full";
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    const CliRun toDevice = invoke("中 -o '" + full.string() + "'");
    EXPECT_EQ(toDevice.status, 1);
    EXPECT_EQ(toDevice.err, "无法写入G代码文件：" + full.string() + "\n");
    EXPECT_TRUE(fs::is_character_file(full));

    const std::string toStandardOutput = "'" + (folder / "glyphmill-cli").string() +
                                         "' 中 -o - >'" + full.string() + "' 2>'" +
                                         (folder / "err").string() + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(toStandardOutput.c_str())), 1);
    EXPECT_EQ(readWholeFile(folder / "err"), "无法写入G代码文件：-\n");
}

// --dialect in every mode: the window's character and lines of text, with 300 mm/min where no
// feed is given, the given feed otherwise; the program number's comment names the file.
TEST_F(GlyphmillCli, DialectsReachEveryModeWithAFeedForEveryCut) {
    const CliRun character = invoke("中 --dialect grbl -o -");
    ASSERT_EQ(character.status, 0) << character.err;
    EXPECT_TRUE(character.out.starts_with("G21 G90 G17 G40 G49 G80 G94\r\nG90 G01 X"))
        << character.out;
    EXPECT_NE(character.out.find(" F300\r\n"), std::string::npos) << character.out;
    EXPECT_TRUE(character.out.ends_with("\r\nM5\r\nM30\r\n")) << character.out;
    const CliRun fed = invoke("--text 中 --feed 120 --dialect linuxcnc -o -");
    ASSERT_EQ(fed.status, 0) << fed.err;
    EXPECT_TRUE(fed.out.starts_with("%\r\nN1 G21 G90 G17 G40 G49 G80 G94\r\nN2 G90 G01 X"));
    EXPECT_NE(fed.out.find(" F120\r\n"), std::string::npos) << fed.out;
    EXPECT_EQ(fed.out.find("F300"), std::string::npos) << fed.out;
    EXPECT_TRUE(fed.out.ends_with(" M2\r\n%\r\n")) << fed.out;
    const std::string named = (folder / "牌 (1).nc").string();
    ASSERT_EQ(invoke("--text 中 --dialect fanuc --line-numbers off -o '" + named + "'").status, 0);
    EXPECT_TRUE(readWholeFile(named).starts_with("%\r\nO1000 (_ _1_.nc)\r\nG21 G90"))
        << readWholeFile(named);
    EXPECT_TRUE(invoke("中 --dialect classic -o -").out == invoke("中 -o -").out);
}

TEST_F(GlyphmillCli, AnUnknownDialectUnnumberedClassicOrATooLongLineIsRefused) {
    for (const char* options :
         {"--dialect haas", "--dialect grbl --line-numbers no", "--line-numbers off", "--dialect",
          // A first line of 98 characters, longer than GRBL's 80.
          "--text 中 --feed 3e38 --safe 3e38 --dialect grbl"}) {
        const std::string character = std::string(options).starts_with("--text") ? "" : "中 ";
        const CliRun run = invoke(character + options + " -o -");
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_TRUE(run.out.empty()) << options;
    }
}

TEST_F(GlyphmillCli, OutlineFontOptionsChooseTheFontsAndRefuseBadValues) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const CliRun byFile = invoke("--text Ag --font '" + dejavu + "' --height 10 -o -");
    ASSERT_EQ(byFile.status, 0) << byFile.err;
    EXPECT_EQ(invoke("--text Ag --font-name 'DejaVu Sans' --height 10 -o -").out, byFile.out);
    // A file where one exists, else a family; the SHP font beside the program keeps 一.
    EXPECT_EQ(invoke("--text Ag一 --font-name 'DejaVu Sans' --fallback-font '" +
                     (folder / "gbcbig.shp").string() + "' --height 10 -o -")
                  .status,
              0);
    const CliRun withFamily = invoke("--text 一Ag --fallback-font 'DejaVu Sans' -o -");
    EXPECT_EQ(withFamily.status, 0) << withFamily.err;
    const CliRun coarse =
        invoke("--text g --font '" + dejavu + "' --height 10 --tolerance 0.5 -o -");
    EXPECT_LT(coarse.out.size(),
              invoke("--text g --font '" + dejavu + "' --height 10 -o -").out.size());

    const struct {
        std::string options;
        int status;
        std::string says;
    } cases[] = {
        {"--text A --font-name 'No Such Family'", 1, "没有安装字体：No Such Family"},
        {"--text A --fallback-font 'No Such Family'", 1, "没有安装字体：No Such Family"},
        {"--text A --tolerance 0", 2, "--tolerance wants"},
        {"--text A --tolerance -1", 2, "--tolerance wants"},
        {"--text A --font-index -1", 2, "--font-index wants"},
        {"--text A --font-index 1.5", 2, "--font-index wants"},
        {"--text A --font-name ''", 2, "--font-name wants"},
        {"--text A --font-name 'DejaVu Sans' --font '" + dejavu + "'", 2, "one of --font"},
        {"A --font-name 'DejaVu Sans'", 2, "go with --text"},
    };
    for (const auto& c : cases) {
        const CliRun run = invoke(c.options + " -o '" + (folder / "never.nc").string() + "'");
        EXPECT_EQ(run.status, c.status) << c.options;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.options << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder / "never.nc")) << c.options;
    }
}

TEST_F(GlyphmillCli, ALongProgramIsStreamedWholeAcrossItsWritePieces) {
    // About 3 MB of program: several pieces of a megabyte, each line numbered once, in order.
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        text += i % 50 == 49 ? "\n" : "一";
    }
    writeWholeFile(folder / "long.txt", text);
    for (const std::string& output : {(folder / "long.nc").string(), std::string("-")}) {
        const CliRun run =
            invoke("--text-file '" + (folder / "long.txt").string() + "' -o '" + output + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string program = output == "-" ? run.out : readWholeFile(output);
        EXPECT_GT(program.size(), 3000000u);
        std::size_t at = program.find("\r\n") + 2; // after the start line N0
        long expected = 1;
        while (at < program.size()) {
            const std::string number = "N" + std::to_string(expected) + " ";
            ASSERT_EQ(program.compare(at, number.size(), number), 0) << "at line " << expected;
            at = program.find("\r\n", at) + 2;
            ++expected;
        }
        EXPECT_EQ(program.substr(program.rfind("N", program.size() - 3)),
                  "N" + std::to_string(expected - 1) + " M30\r\n");
    }
}

TEST_F(GlyphmillCli, OneCharacterOfAnOutlineFontIsItsTextsProgram) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const CliRun character = invoke("--font '" + dejavu + "' g -o -");
    ASSERT_EQ(character.status, 0) << character.err;
    EXPECT_EQ(character.out, invoke("--font '" + dejavu + "' --text g -o -").out);
    EXPECT_NE(character.out.find("Z-0.5"), std::string::npos);
    EXPECT_EQ(invoke("--font '" + dejavu + "' gg -o -").status, 1); // the window's rule stays
}
