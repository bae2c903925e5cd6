#include "pulvane/messages.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct CliResult {
    int status = 0;
    std::string errors;
};

// What the program wrote to a console stream; on Windows its lines end with CR LF.
std::string readConsoleText(const std::filesystem::path& path) {
    std::string text = readWholeFile(path);
    std::erase(text, '\r');
    return text;
}

class PulvaneCli : public ::testing::Test {
  protected:
    TemporaryFolder folder;

    // Runs the program with UTF-8 arguments; on Windows through the UTF-16 command line, as a
    // shell of a Chinese or Western system passes them.
    // A prefix (natively) runs in the shell first, a limit for instance.
    CliResult runCli(const std::string& arguments, const std::string& prefix = "") {
        const auto errors = folder.path() / "stderr.txt";
        std::string command =
            prefix + "\"" PULVANE_CLI "\" " + arguments + " 2> \"" + errors.string() + "\"";
        CliResult result;
#ifdef _WIN32
        // cmd takes away the outermost quotes of a command line.
        command = "\"" + command + "\"";
        std::wstring wide(command.size(), L'\0');
        wide.resize(static_cast<std::size_t>(
            MultiByteToWideChar(CP_UTF8, 0, command.data(), static_cast<int>(command.size()),
                                wide.data(), static_cast<int>(wide.size()))));
        const int raw = _wsystem(wide.c_str());
#else
        const int raw = std::system(command.c_str());
#endif
        result.status = raw == 0 ? 0 : 1;
        result.errors = readConsoleText(errors);
        return result;
    }

    std::string path(const char* name) const {
        return (folder.path() / name).string();
    }
};

std::vector<std::string> splitLines(const std::string& text, const char* ending) {
    std::vector<std::string> lines;
    const std::string separator = ending;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size()) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text ends with a line ending";
    return lines;
}

std::string message(std::string_view text) {
    return std::string(text) + "\n";
}

} // namespace

TEST_F(PulvaneCli, DefaultJobFileAtItsSeams) {
    ASSERT_EQ(runCli("--contour finishing > \"" + path("contour.txt") + "\"").status, 0);
    const std::vector<std::string> contour = splitLines(readConsoleText(path("contour.txt")), "\n");
    ASSERT_EQ(contour.size(), 8026u);
    EXPECT_EQ(contour.front(), "12.59 2.67");

    const CliResult result = runCli("-o \"" + path("f.nc") + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, message(pulvane::messages::finishedMessage));
    const std::vector<std::string> lines = splitLines(readWholeFile(path("f.nc")), "\r\n");
    // Header, the bore, then per layer the plunge, and one line per contour point after the first.
    const std::size_t layers = 61;
    ASSERT_EQ(lines.size(), 1 + 186 + 2 + layers * contour.size() + 1);
    EXPECT_EQ(lines[0], "N100 G0 G90 Z20 S4774 M3");
    EXPECT_EQ(lines[1], "N101 G0 X1.675 Y0 Z20");
    EXPECT_EQ(lines[2], "N102 G0 Z1");
    EXPECT_EQ(lines[3], "N103 G1 Z-0.2 F3");
    EXPECT_EQ(lines[186], "N286 G0 Z20");
    EXPECT_EQ(lines[187], "N287 G0 X12.59 Y2.67 Z20");
    EXPECT_EQ(lines[188], "N288 G0 Z1");
    EXPECT_EQ(lines[189], "N289 G1 Z-0.2 F3");
    EXPECT_EQ(lines[190], "N290 G1 X12.59 Y2.66 F200");
    const std::string& third = contour[2];
    EXPECT_EQ(lines[191], "N291 G1 X" + third.substr(0, third.find(' ')) + " Y" +
                              third.substr(third.find(' ') + 1));
    const std::size_t lastLayered = 189 + 59 * contour.size();
    EXPECT_EQ(lines[lastLayered], "N" + std::to_string(100 + lastLayered) + " G1 Z-11.99999 F3");
    const std::size_t lastLayer = lastLayered + contour.size();
    EXPECT_EQ(lines[lastLayer], "N" + std::to_string(100 + lastLayer) + " G1 Z-12 F3");
    EXPECT_EQ(lines[lastLayer + 1],
              "N" + std::to_string(101 + lastLayer) + " G1 X12.59 Y2.66 F200");
    EXPECT_EQ(lines[lines.size() - 2], "N489874 G1 X12.59 Y2.67");
    EXPECT_EQ(lines.back(), "N489875 G0 Z20");
}

TEST_F(PulvaneCli, ChecksAndErrorsGoToStandardErrorWithoutAFile) {
    using namespace pulvane::messages;
    const struct {
        std::string arguments;
        std::string_view message;
    } cases[] = {
        {"--finish", allowanceTooLarge},
        {"--cutter 3.2", cutterTooLarge},
        {"--groove HTD-6M", grooveMissing},
        {"--teeth 2", parametersIncorrect},
        {"--teeth \"\"", parametersIncorrect},
        {"--feed 1e9", parametersIncorrect},
        {"--layer-depth 0", layerDepthNotPositive},
        {"--layer-depth -1", layerDepthNotPositive},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.arguments + " -o \"" + path("f.nc") + "\"");
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_EQ(result.errors, message(c.message)) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(path("f.nc"))) << c.arguments;
    }
    const CliResult missingFolder = runCli("-o \"" + path("no/f.nc") + "\"");
    EXPECT_NE(missingFolder.status, 0);
    EXPECT_TRUE(missingFolder.errors.ends_with(std::string(pathErrorSuffix) + "\n"));
    EXPECT_EQ(runCli("--contour roughing").errors, message(roughingPathMissing));
    EXPECT_NE(runCli("--teeth").status, 0);
    EXPECT_NE(runCli("").status, 0);
}

// Each field option is listed with the field's default, its meaning in one column.
TEST_F(PulvaneCli, UsageListsTheFieldDefaults) {
    ASSERT_EQ(runCli("--help > \"" + path("usage.txt") + "\"").status, 0);
    const std::string usage = readConsoleText(path("usage.txt"));
    for (const char* line : {
             "  --groove NAME         HTD-3M, HTD-5M, HTD-8M, HTD-14M or HTD-20M (HTD-5M)\n",
             "  --cutter TEXT         cutter diameter, mm (3.0)\n",
             "  --z-feed TEXT         Z feed rate (3.0)\n",
             "  --plunge-height TEXT  height where the approach turns into feed (1)\n",
             "  --allowance TEXT      roughing allowance, mm (0.25)\n",
         }) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

TEST_F(PulvaneCli, OptionsCarryTheFieldTexts) {
    const CliResult result = runCli("--groove HTD-20M --teeth 20 --cutter 2 --finish --no-bore "
                                    "--width 1 --layer-depth 0.5 --feed 300 --z-feed 2.5 "
                                    "--plunge-height 2 --safe-height 15 --allowance 0.5 -o \"" +
                                    path("f.nc") + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> lines = splitLines(readWholeFile(path("f.nc")), "\r\n");
    EXPECT_EQ(lines[0], "N100 G0 G90 Z15 S4774 M3");
    EXPECT_EQ(lines[2], "N102 G0 Z2");
    EXPECT_EQ(lines[3], "N103 G1 Z-0.5 F2"); // 2.5 rounds to the even 2
    EXPECT_TRUE(lines[4].ends_with(" F300"));
    std::size_t plunges = 0;
    for (const std::string& line : lines) {
        plunges += line.find(" G0 Z2") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(plunges, 2u); // roughing and finishing, no bore
}

TEST_F(PulvaneCli, SvgDrawsTheProfileToScaleInMillimetres) {
    ASSERT_EQ(
        runCli("--finish --cutter 2 --contour nominal > \"" + path("nominal.txt") + "\"").status,
        0);
    const std::vector<std::string> nominal = splitLines(readConsoleText(path("nominal.txt")), "\n");
    ASSERT_FALSE(nominal.empty());
    const CliResult result = runCli("--finish --cutter 2 --svg \"" + path("p.svg") + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string svg = readWholeFile(path("p.svg"));
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(
        svg.find("width=\"29.04mm\" height=\"29.16mm\" viewBox=\"-14.62 -14.58 29.04 29.16\""),
        std::string::npos);
    for (const char* id : {"outline", "roughing", "finishing"}) {
        EXPECT_NE(svg.find("<polyline id=\"" + std::string(id) + "\""), std::string::npos) << id;
    }
    // The outline's first point, Y turned to point up on paper as on the machine.
    const std::string& first = nominal.front();
    const std::string x = first.substr(0, first.find(' '));
    const std::string y = first.substr(first.find(' ') + 1);
    EXPECT_NE(svg.find("points=\"" + x + "," + (y[0] == '-' ? y.substr(1) : "-" + y) + " "),
              std::string::npos)
        << first;
    // The bore (6.35 mm) and the circle of the 2 mm cutter's centre inside it.
    EXPECT_NE(svg.find("<circle id=\"bore\" stroke=\"#000000\" cx=\"0\" cy=\"0\" r=\"3.175\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find("id=\"bore-tool-path\" stroke=\"#1040c0\" cx=\"0\" cy=\"0\" r=\"2.175\""),
              std::string::npos);
    // Without finishing there is no roughing contour to draw.
    ASSERT_EQ(runCli("--svg \"" + path("q.svg") + "\"").status, 0);
    EXPECT_EQ(readWholeFile(path("q.svg")).find("roughing"), std::string::npos);
    EXPECT_NE(runCli("--svg \"" + path("no/q.svg") + "\"").status, 0);
}

// A folder name outside the ANSI code page of a Western Windows: the path must arrive whole.
TEST_F(PulvaneCli, WritesIntoAFolderWithAChineseName) {
    const std::u8string name = u8"齿轮程序";
    const std::filesystem::path folderPath = folder.path() / name;
    std::filesystem::create_directories(folderPath);
    const std::u8string target = (folderPath / "f.nc").u8string();
    const CliResult result = runCli("--width 1 --layer-depth 0.5 -o \"" +
                                    std::string(target.begin(), target.end()) + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(readWholeFile(folderPath / "f.nc").starts_with("N100 G0 G90 Z20 S4774 M3\r\n"));
}

// Values that make a program no machine should run are refused with the window's message.
TEST_F(PulvaneCli, RefusesValuesThatMakeAnInvalidProgram) {
    for (const char* arguments :
         {"--feed 0", "--feed -5", "--z-feed 0", "--cutter 0", "--cutter -1", "--width 0",
          "--width -12", "--bore 3", "--bore 2"}) {
        const CliResult result = runCli(std::string(arguments) + " -o \"" + path("f.nc") + "\"");
        EXPECT_NE(result.status, 0) << arguments;
        EXPECT_EQ(result.errors, message(pulvane::messages::parametersIncorrect)) << arguments;
        EXPECT_FALSE(std::filesystem::exists(path("f.nc"))) << arguments;
    }
    // A bore no wider than the cutter is no fault when the bore is not written.
    EXPECT_EQ(runCli("--bore 3 --no-bore --width 1 -o \"" + path("f.nc") + "\"").status, 0);
}

// The DXF and STL take the job values the G-code takes and refuse them the same way.
TEST_F(PulvaneCli, GeometryFilesRefuseWhatTheGcodeRefuses) {
    for (const char* arguments :
         {"--feed 0", "--teeth 2", "--cutter 3.2", "--layer-depth 0", "--bore 3", "--width abc"}) {
        const CliResult gcode = runCli(std::string(arguments) + " -o \"" + path("f.nc") + "\"");
        ASSERT_NE(gcode.status, 0) << arguments;
        for (const char* option : {"--dxf", "--stl"}) {
            const CliResult result =
                runCli(std::string(arguments) + " " + option + " \"" + path("f.out") + "\"");
            EXPECT_EQ(result.status, gcode.status) << arguments << " " << option;
            EXPECT_EQ(result.errors, gcode.errors) << arguments << " " << option;
        }
    }
    EXPECT_EQ(folder.countEntries(), 1u); // stderr.txt
}

// A target that cannot be written is refused before any work, with the platform's description,
// and nothing is created.
TEST_F(PulvaneCli, RefusesAnUnwritableTargetAtOnce) {
    std::filesystem::create_directories(path("folder"));
    writeWholeFile(path("read-only.nc"), "old program\r\n");
    std::filesystem::permissions(path("read-only.nc"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::string suffix = std::string(pulvane::messages::pathErrorSuffix) + "\n";
    const struct {
        std::string target;
        const char* description; // of the C library
    } cases[] = {
        {"", "No such file or directory"},
        {path("folder"), "Is a directory"},
        {path("no/f.nc"), "No such file or directory"},
        {path("read-only.nc"), "Permission denied"},
    };
    for (const auto& c : cases) {
        for (const std::string option : {"-o", "--dxf", "--stl"}) {
            const CliResult result = runCli(option + " \"" + c.target + "\"");
            EXPECT_NE(result.status, 0) << option << " " << c.target;
            // The G-code's failure message, or the geometry file's path and the description.
            const std::string ending = option == "-o" ? suffix : "\n";
#ifdef _WIN32
            // The system's own text, in its language.
            EXPECT_TRUE(result.errors.size() > ending.size() && result.errors.ends_with(ending))
#else
            EXPECT_TRUE(result.errors.ends_with((option == "-o" ? "" : ": ") +
                                                std::string(c.description) + ending))
#endif
                << option << " " << c.target << ": " << result.errors;
        }
    }
    EXPECT_EQ(readWholeFile(path("read-only.nc")), "old program\r\n");
    EXPECT_EQ(folder.countEntries(), 3u); // stderr.txt, folder, read-only.nc
    EXPECT_TRUE(std::filesystem::is_empty(path("folder")));
}

#ifndef _WIN32
// A job too large for the memory the program may use is the run's failure; the earlier file at
// the path stays as it was.
TEST_F(PulvaneCli, AJobTooLargeForMemoryFailsWithTheSystemsText) {
    writeWholeFile(path("f.nc"), "old program\r\n");
    const CliResult result =
        runCli("--groove HTD-20M --teeth 32767 --finish -o \"" + path("f.nc") + "\"",
               "ulimit -v 524288; ");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.errors,
              "Cannot allocate memory" + std::string(pulvane::messages::pathErrorSuffix) + "\n");
    EXPECT_EQ(readWholeFile(path("f.nc")), "old program\r\n");
    EXPECT_EQ(folder.countEntries(), 2u);
}
#endif

TEST_F(PulvaneCli, DashWritesTheProgramToStandardOutput) {
    const std::string job = "--width 1 --layer-depth 0.5 ";
    ASSERT_EQ(runCli(job + "-o \"" + path("f.nc") + "\"").status, 0);
    const CliResult result = runCli(job + "-o - > \"" + path("out.nc") + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, message(pulvane::messages::finishedMessage));
    EXPECT_TRUE(readWholeFile(path("out.nc")) == readWholeFile(path("f.nc")));
    EXPECT_EQ(folder.countEntries(), 3u); // f.nc, out.nc, stderr.txt: no file named "-"
}

// Two outputs in one file left only the last one while the run reported success; "-" is standard
// output for every output option.
TEST_F(PulvaneCli, OneFileNamedTwiceIsRefusedAndDashIsStandardOutputForEveryFile) {
    writeWholeFile(path("x"), "old");
    const std::string x = path("x");
    const std::string sameX = (folder.path() / "." / "x").string();
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {"-o \"" + x + "\" --svg \"" + x + "\"", "-o and --svg"},
        {"-o \"" + x + "\" --stl \"" + sameX + "\"", "-o and --stl"},
        {"--stl \"" + x + "\" --dxf \"" + x + "\"", "--dxf and --stl"},
        {"--svg - --contour nominal", "--svg and --contour"},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.arguments + " > \"" + path("out") + "\"");
        EXPECT_NE(result.status, 0) << c.arguments;
        EXPECT_EQ(result.errors.rfind("pulvane-cli: " + c.named + " name the same file: ", 0), 0u)
            << result.errors;
        EXPECT_EQ(readWholeFile(path("out")), "");
        EXPECT_EQ(readWholeFile(path("x")), "old");
    }
    const CliResult toOutput =
        runCli("--svg - --dxf \"" + path("p.dxf") + "\" > \"" + path("p.svg") + "\"");
    ASSERT_EQ(toOutput.status, 0) << toOutput.errors;
    EXPECT_EQ(readWholeFile(path("p.svg")).rfind("<?xml", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "-"));
}

// Layers of a micrometre or a tooth width of three kilometres make terabytes of G-code: refused
// at once by the room on the disk, with the size, instead of filling it.
TEST_F(PulvaneCli, JobsLargerThanTheDiskAreRefusedNamingTheirSize) {
    for (const char* job : {"--layer-depth 1e-6", "--width 3e6"}) {
        const CliResult result = runCli(std::string(job) + " -o \"" + path("f.nc") + "\"");
        EXPECT_EQ(result.status, 1) << job;
        EXPECT_NE(result.errors.find(" GB"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("字节"), std::string::npos) << result.errors;
        EXPECT_TRUE(result.errors.ends_with(std::string(pulvane::messages::pathErrorSuffix) + "\n"))
            << result.errors;
        EXPECT_EQ(folder.countEntries(), 1u) << job; // stderr.txt only
    }
}

TEST_F(PulvaneCli, AReadOnlyTargetIsKept) {
    writeWholeFile(path("f.nc"), "kept");
    std::filesystem::permissions(path("f.nc"), std::filesystem::perms::owner_read);
    for (const char* option : {"-o", "--svg"}) {
        EXPECT_EQ(runCli(std::string(option) + " \"" + path("f.nc") + "\"").status, 1);
    }
    EXPECT_EQ(readWholeFile(path("f.nc")), "kept");
}

#ifndef _WIN32

// Device nodes of the test's own (CI runs as root); the system's are never touched.
class PulvaneCliDevices : public PulvaneCli {
  protected:
    bool makeDevice(const char* name, unsigned minor) {
        return ::mknod(path(name).c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }
};

TEST_F(PulvaneCliDevices, AFullDeviceOrStandardOutputFailsTheRun) {
    if (!makeDevice("full", 7)) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    const std::string full = "\"" + path("full") + "\"";
    for (const std::string& arguments :
         {"-o - > " + full, "--contour finishing > " + full, "-o " + full, "--svg " + full}) {
        const CliResult result = runCli(arguments);
        EXPECT_EQ(result.status, 1) << arguments;
        EXPECT_EQ(result.errors.find(pulvane::messages::finishedMessage), std::string::npos)
            << arguments;
    }
    EXPECT_TRUE(std::filesystem::is_character_file(path("full")));
}

// A full disk of the test's own: a small file system mounted in the test's folder.
TEST_F(PulvaneCliDevices, AFullDiskKeepsTheOldPictureAndProgram) {
    const auto disk = folder.path() / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    writeWholeFile(disk / "p.svg", "old picture");
    writeWholeFile(disk / "f.nc", "old program");
    EXPECT_EQ(runCli("--svg \"" + (disk / "p.svg").string() + "\"").status, 1);
    const CliResult program = runCli("-o \"" + (disk / "f.nc").string() + "\"");
    EXPECT_EQ(program.status, 1);
    EXPECT_NE(program.errors.find("字节"), std::string::npos) << program.errors;
    EXPECT_EQ(readWholeFile(disk / "p.svg"), "old picture");
    EXPECT_EQ(readWholeFile(disk / "f.nc"), "old program");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk),
                            std::filesystem::directory_iterator()),
              2);
    ::umount2(disk.c_str(), MNT_DETACH);
}

TEST_F(PulvaneCliDevices, AJobOverAGigabyteIsAnnouncedWithItsSize) {
    if (!makeDevice("null", 3)) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    const CliResult result = runCli("--groove HTD-20M --teeth 100 --finish --width 12 "
                                    "--layer-depth 0.1 -o \"" +
                                    path("null") + "\"");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(result.errors.starts_with("pulvane-cli: writing 1.4")) << result.errors;
    EXPECT_NE(result.errors.find(" bytes, "), std::string::npos) << result.errors;
    EXPECT_TRUE(std::filesystem::is_character_file(path("null")));
}

#endif

// The straight-sided grooves run like the HTD ones; fewer teeth than the belt's standard lists
// are written all the same, with a warning first; the usage lists them on a line of their own.
TEST_F(PulvaneCli, StraightSidedGroovesAndTheToothCountWarning) {
    using namespace pulvane::messages;
    const CliResult few =
        runCli("--groove XL --teeth 8 --cutter 0.8 -o \"" + path("xl8.nc") + "\"");
    EXPECT_EQ(few.status, 0);
    EXPECT_EQ(few.errors, "pulvane-cli: warning: " + std::string(fewerTeethThanListed) + "10\n" +
                              message(finishedMessage));
    EXPECT_TRUE(std::filesystem::exists(path("xl8.nc")));
    const CliResult enough =
        runCli("--groove XL --teeth 10 --cutter 0.8 -o \"" + path("xl10.nc") + "\"");
    EXPECT_EQ(enough.status, 0);
    EXPECT_EQ(enough.errors, message(finishedMessage));
    EXPECT_EQ(runCli("--groove H --teeth 20 --cutter 3.3 -o \"" + path("h.nc") + "\"").errors,
              message(cutterTooLarge));
    ASSERT_EQ(runCli("--help > \"" + path("usage.txt") + "\"").status, 0);
    EXPECT_NE(readConsoleText(path("usage.txt"))
                  .find("                        MXL, XL, L or H (straight-sided)\n"),
              std::string::npos);
}

// A printed pulley's parts that do not fit are refused with their message and nothing written;
// the drawing of a fitting one gains its flange circle.
TEST_F(PulvaneCli, PrintedPulleyPartsAreChecked) {
    using namespace pulvane::messages;
    // The default job's outside diameter is 23.874 less the pitch-line offsets: 22.73.
    const struct {
        const char* parts;
        std::string_view message;
    } refused[] = {
        {"--flange-diameter 22.7", flangeTooSmall},
        {"--hub-diameter 6.35", hubTooSmall},
        {"--hub-diameter 12 --hub-height 3 --set-screw 3.5", setScrewTooWide},
        {"--hub-diameter 12 --set-screw 2 --no-bore", parametersIncorrect},
        {"--flange-diameter 30 --flange-height 0", parametersIncorrect},
        {"--flange-diameter 30 --flange-sides 1 --hub-diameter 25", parametersIncorrect},
    };
    for (const auto& [parts, text] : refused) {
        const CliResult result =
            runCli(std::string(parts) + " --stl \"" + path("refused.stl") + "\"");
        EXPECT_NE(result.status, 0) << parts;
        EXPECT_EQ(result.errors, message(text)) << parts;
        EXPECT_FALSE(std::filesystem::exists(path("refused.stl"))) << parts;
    }
    EXPECT_TRUE(runCli("--flange-sides 3 --stl \"" + path("x.stl") + "\"")
                    .errors.starts_with("pulvane-cli: --flange-sides takes 1 or 2\n"));
    EXPECT_TRUE(runCli("--hub-diameter abc --stl \"" + path("x.stl") + "\"")
                    .errors.starts_with("pulvane-cli: --hub-diameter takes a number\n"));
    ASSERT_EQ(runCli("--flange-diameter 30 --dxf \"" + path("flange.dxf") + "\"").status, 0);
    std::ifstream file(path("flange.dxf"), std::ios::binary);
    const std::string dxf{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(
        dxf.find("CIRCLE\r\n8\r\nFLANGE\r\n10\r\n0.0\r\n20\r\n0.0\r\n30\r\n0.0\r\n40\r\n15\r\n"),
        std::string::npos);
}

// --dialect writes the same job in a controller's form; the program's name is the file's own
// (or standard output's) in the dialects that carry one.
TEST_F(PulvaneCli, DialectsNameTheProgramAndLeaveOutTheNumbersWhenAsked) {
    const std::string job = "--width 1 --layer-depth 0.5 ";
    ASSERT_EQ(runCli(job + "--dialect fanuc -o \"" + path("ay.nc") + "\"").status, 0);
    std::vector<std::string> lines = splitLines(readWholeFile(path("ay.nc")), "\r\n");
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[1], "O1000 (ay.nc)");
    EXPECT_EQ(lines[3], "N2 G0 G90 Z20. S4774 M3");
    ASSERT_EQ(
        runCli(job + "--dialect fanuc --line-numbers off -o - > \"" + path("out.nc") + "\"").status,
        0);
    lines = splitLines(readWholeFile(path("out.nc")), "\r\n");
    EXPECT_EQ(lines[1], "O1000 (STDOUT)");
    EXPECT_EQ(lines[3], "G0 G90 Z20. S4774 M3");
    ASSERT_EQ(runCli(job + "--dialect classic -o \"" + path("classic.nc") + "\"").status, 0);
    ASSERT_EQ(runCli(job + "-o \"" + path("plain.nc") + "\"").status, 0);
    EXPECT_TRUE(readWholeFile(path("classic.nc")) == readWholeFile(path("plain.nc")));
    for (const char* wrong : {"--dialect haas", "--dialect classic --line-numbers off",
                              "--dialect grbl --line-numbers no"}) {
        const CliResult result = runCli(job + wrong + " -o \"" + path("wrong.nc") + "\"");
        EXPECT_EQ(result.status, 1) << wrong;
        EXPECT_NE(result.errors.find("usage:"), std::string::npos) << wrong;
    }
    EXPECT_FALSE(std::filesystem::exists(path("wrong.nc")));
}
