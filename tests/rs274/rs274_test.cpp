// Our programs read by a real machine controller's interpreter, LinuxCNC's rs274: the motions it
// makes of them must be the motions the jobs mean.
#include "canonical_moves.hpp"
#include "glyphmill/font_header.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/glyph_strokes.hpp"
#include "glyphmill/line_command.hpp"
#include "glyphmill/plate_program.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_layout.hpp"
#include "program_meaning.hpp"
#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using rs274::InterpretedProgram;

const fs::path workRoot = RS274_WORK_FOLDER;

void runTool(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::vector<pulvane::PathPoint> readContour(const std::string& options, const char* kind,
                                            const fs::path& folder) {
    const fs::path file = folder / (std::string(kind) + ".txt");
    runTool("'" PULVANE_CLI "' " + options + " --contour " + kind + " > '" + file.string() + "'");
    std::vector<pulvane::PathPoint> points;
    std::ifstream in(file);
    for (float x, y; in >> x >> y;) {
        points.push_back({x, y});
    }
    return points;
}

InterpretedProgram interpretAndReport(const fs::path& program, const fs::path& folder) {
    InterpretedProgram interpreted = rs274::interpretProgram(program, folder);
    for (const std::string& completion : interpreted.completions) {
        std::cout << program.filename().string()
                  << " completed as an operator would: " << completion << "\n";
    }
    return interpreted;
}

// The same program in the linuxcnc dialect (the command writes it with -o appended): the
// interpreter reads it as it is, its feed and end its own, and makes the classic program's
// motions, move for move.
void checkLinuxcncDialect(const std::string& command, const fs::path& folder,
                          const InterpretedProgram& classic) {
    const fs::path program = folder / "linuxcnc.ngc";
    runTool(command + " --dialect linuxcnc -o '" + program.string() + "' 2>/dev/null");
    const InterpretedProgram interpreted = rs274::interpretProgram(program, folder);
    EXPECT_TRUE(interpreted.completions.empty()) << "the program carries its own feed and end";
    EXPECT_EQ(interpreted.moves.size(), classic.moves.size());
    for (const std::string& difference : rs274::compareMoves(interpreted.moves, classic.moves)) {
        ADD_FAILURE() << program.parent_path().filename().string()
                      << " in linuxcnc: " << difference;
    }
    std::cout << program.parent_path().filename().string() << ": the linuxcnc dialect makes the "
              << classic.moves.size() << " motions of the classic program\n";
}

struct PulleyCase {
    const char* name;
    std::string options;
    rs274::PulleyJobMeaning meaning;
};

// The job values as the options give them, in single precision as the core stores them.
rs274::PulleyJobMeaning meaningOf(float boreDiameter, float cutterDiameter, float width,
                                  float layerDepth) {
    rs274::PulleyJobMeaning job;
    job.boreRadius = boreDiameter / 2;
    job.toolRadius = cutterDiameter / 2;
    job.toothWidth = width;
    job.layerDepth = layerDepth;
    return job;
}

void checkPulleyJob(const PulleyCase& c, bool finishing) {
    const fs::path folder = workRoot / c.name;
    fs::create_directories(folder);
    const fs::path program = folder / "job.nc";
    runTool("'" PULVANE_CLI "' " + c.options + " -o '" + program.string() + "' 2>/dev/null");
    rs274::PulleyJobMeaning job = c.meaning;
    if (finishing) {
        job.roughing = readContour(c.options, "roughing", folder);
        ASSERT_FALSE(job.roughing.empty());
    }
    job.finishing = readContour(c.options, "finishing", folder);
    ASSERT_FALSE(job.finishing.empty());

    const InterpretedProgram interpreted = interpretAndReport(program, folder);
    EXPECT_EQ(interpreted.completions, std::vector<std::string>{"no program end: M2 appended"});
    const std::vector<std::string> differences =
        rs274::compareMoves(interpreted.moves, rs274::expectedPulleyMoves(job));
    for (const std::string& difference : differences) {
        ADD_FAILURE() << c.name << ": " << difference;
    }
    std::cout << c.name << ": " << interpreted.moves.size() << " motions as meant\n";
    checkLinuxcncDialect("'" PULVANE_CLI "' " + c.options, folder, interpreted);
}

} // namespace

TEST(Rs274, DefaultPulleyJob) {
    checkPulleyJob({"default", "", meaningOf(6.35f, 3.0f, 12, 0.2f)}, false);
}

TEST(Rs274, PulleyJobWithFinishing) {
    checkPulleyJob({"finishing", "--finish --cutter 2", meaningOf(6.35f, 2.0f, 12, 0.2f)}, true);
}

TEST(Rs274, Htd8mJobWithALargeBoreAndAThinToothWidth) {
    checkPulleyJob({"htd8m-large-bore",
                    "--groove HTD-8M --teeth 30 --bore 40 --width 1.5 --layer-depth 0.4",
                    meaningOf(40, 3.0f, 1.5f, 0.4f)},
                   false);
}

// The checker itself: an arc whose radius word is wrong makes the interpreter cut another circle,
// and the comparison must say so.
TEST(Rs274, ABoreArcWithTheWrongRadiusFails) {
    const fs::path folder = workRoot / "wrong-arc";
    fs::create_directories(folder);
    const fs::path program = folder / "job.nc";
    runTool("'" PULVANE_CLI "' --layer-depth 4 -o '" + program.string() + "' 2>/dev/null");
    std::ifstream in(program, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rightArc = " G3 X-1.675 R1.675 F200";
    const std::size_t at = text.find(rightArc);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, rightArc.size(), " G3 X-1.675 R2 F200");
    std::ofstream(program, std::ios::binary) << text;

    rs274::PulleyJobMeaning job = meaningOf(6.35f, 3.0f, 12, 4);
    job.finishing = readContour("--layer-depth 4", "finishing", folder);
    const InterpretedProgram interpreted = rs274::interpretProgram(program, folder);
    const std::vector<std::string> differences =
        rs274::compareMoves(interpreted.moves, rs274::expectedPulleyMoves(job));
    ASSERT_FALSE(differences.empty());
    EXPECT_NE(differences[0].find("meant ARC_FEED to (-1.6750, 0.0000, -4.0000) about (0.0000, "
                                  "0.0000)"),
              std::string::npos)
        << differences[0];
    std::cout << "the checker finds: " << differences[0] << "\n";
}

TEST(Rs274, EngravingsOfThreeCharacters) {
    const struct {
        const char* text;
        char32_t codePoint;
    } characters[] = {{"中", U'中'}, {"国", U'国'}, {"永", U'永'}};
    for (const auto& [character, codePoint] : characters) {
        const fs::path folder = workRoot / "engraving" / character;
        fs::create_directories(folder);
        const fs::path program = folder / "output.nc";
        runTool(std::string("'" GLYPHMILL_CLI "' ") + character + " -o '" + program.string() +
                "' 2>/dev/null");

        // The shape's points as the interpreter of shapes reads them from the font.
        const std::optional<std::u32string> body =
            glyphmill::findGlyphDefinition(fs::path(GLYPHMILL_FONT), codePoint);
        ASSERT_TRUE(body.has_value()) << character;
        const glyphmill::StrokeParse parse = glyphmill::parseStrokes(*body);
        ASSERT_TRUE(std::holds_alternative<glyphmill::StrokeTable>(parse)) << character;
        const auto& table = std::get<glyphmill::StrokeTable>(parse);
        std::vector<rs274::Segment> meant;
        for (int j = 2; j <= table.size(); ++j) {
            if (table.at(j).pen == glyphmill::PenDown) {
                meant.push_back(
                    {static_cast<double>(table.at(j - 1).x), static_cast<double>(table.at(j - 1).y),
                     static_cast<double>(table.at(j).x), static_cast<double>(table.at(j).y)});
            }
        }
        ASSERT_GT(meant.size(), 3u) << character;

        const InterpretedProgram interpreted = interpretAndReport(program, folder);
        EXPECT_EQ(interpreted.completions,
                  std::vector<std::string>{"no feed word: F100 set beforehand"});
        for (const std::string& difference :
             rs274::compareSegments(rs274::engravedSegments(interpreted.moves, -0.5), meant)) {
            ADD_FAILURE() << character << ": " << difference;
        }
        std::cout << character << ": " << meant.size() << " engraved segments as meant\n";
        checkLinuxcncDialect(std::string("'" GLYPHMILL_CLI "' ") + character, folder, interpreted);
    }
}

// A line of text in millimetres: the engraved segments are the characters' own, each placed where
// the previous pen stopped and scaled, as the core lays the line out.
TEST(Rs274, EngravingOfALineOfText) {
    const fs::path folder = workRoot / "engraving" / "made-in-china";
    fs::create_directories(folder);
    const fs::path program = folder / "made-in-china.nc";
    runTool("'" GLYPHMILL_CLI "' --text 中国制造 --height 20 --feed 300 --depth 0.3 -o '" +
            program.string() + "' 2>/dev/null");

    std::vector<glyphmill::LineGlyph> glyphs;
    for (const char32_t codePoint : std::u32string_view(U"中国制造")) {
        const glyphmill::GlyphStrokes strokes =
            glyphmill::readGlyphStrokes(fs::path(GLYPHMILL_FONT), codePoint);
        ASSERT_TRUE(std::holds_alternative<glyphmill::StrokeTable>(strokes));
        glyphs.emplace_back(std::get<glyphmill::StrokeTable>(strokes));
    }
    const std::optional<double> characterHeight =
        glyphmill::readCharacterHeight(fs::path(GLYPHMILL_FONT));
    ASSERT_TRUE(characterHeight.has_value());
    const glyphmill::LineLayout layout =
        glyphmill::layOutLine(glyphs, {.characterHeight = *characterHeight, .height = 20.0});
    ASSERT_TRUE(std::holds_alternative<std::vector<glyphmill::EngravingPoint>>(layout));
    const auto& points = std::get<std::vector<glyphmill::EngravingPoint>>(layout);
    std::vector<rs274::Segment> meant;
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].pen == glyphmill::PenDown) {
            meant.push_back({points[j - 1].x, points[j - 1].y, points[j].x, points[j].y});
        }
    }
    ASSERT_GT(meant.size(), 12u);

    const InterpretedProgram interpreted = interpretAndReport(program, folder);
    EXPECT_TRUE(interpreted.completions.empty()) << "the program carries its own feed and end";
    for (const std::string& difference :
         rs274::compareSegments(rs274::engravedSegments(interpreted.moves, -0.3), meant)) {
        ADD_FAILURE() << difference;
    }
    std::cout << "中国制造: " << meant.size() << " engraved segments as meant\n";
    checkLinuxcncDialect("'" GLYPHMILL_CLI "' --text 中国制造 --height 20 --feed 300 --depth 0.3",
                         folder, interpreted);
}

// Several lines, centred, in millimetres (G21) with a feed: the engraved segments are those of the
// core's laid-out points, and nothing is engraved between characters.
TEST(Rs274, EngravingOfSeveralCentredLines) {
    const fs::path folder = workRoot / "engraving" / "lines";
    fs::create_directories(folder);
    const fs::path program = folder / "lines.nc";
    runTool("'" GLYPHMILL_CLI "' --text '2024年 ABC\n你好，世界！' --height 15 --align center "
            "--line-spacing 5 --x 10 --y 60 --feed 300 --depth 0.3 -o '" +
            program.string() + "' 2>/dev/null");

    glyphmill::LineOptions options;
    options.height = 15;
    options.align = glyphmill::TextAlign::Center;
    options.lineSpacing = 5;
    options.left = 10;
    options.top = 60;
    const glyphmill::GenerateResult laidOut =
        glyphmill::generateLineText(U"2024年 ABC\n你好，世界！", fs::path(GLYPHMILL_FONT), options);
    ASSERT_EQ(laidOut.outcome, glyphmill::GenerateOutcome::Written) << laidOut.message;
    std::vector<rs274::Segment> meant;
    const std::vector<glyphmill::ProgramMove> moves = glyphmill::planEngravingMoves(laidOut.points);
    for (std::size_t j = 1; j < moves.size(); ++j) {
        if (moves[j - 1].engraving && moves[j].engraving) {
            meant.push_back({moves[j - 1].x, moves[j - 1].y, moves[j].x, moves[j].y});
        }
    }
    ASSERT_GT(meant.size(), 100u);

    const InterpretedProgram interpreted = interpretAndReport(program, folder);
    EXPECT_TRUE(interpreted.completions.empty()) << "the program carries its own feed and end";
    for (const std::string& difference :
         rs274::compareSegments(rs274::engravedSegments(interpreted.moves, -0.3), meant)) {
        ADD_FAILURE() << difference;
    }
    std::cout << "two centred lines: " << meant.size() << " engraved segments as meant\n";
    checkLinuxcncDialect("'" GLYPHMILL_CLI
                         "' --text '2024年 ABC\n你好，世界！' --height 15 --align "
                         "center --line-spacing 5 --x 10 --y 60 --feed 300 --depth 0.3",
                         folder, interpreted);
}

// The README's plates and seals from their layout files: the interpreter engraves exactly the
// segments of the core's laid-out plate, nothing between paths.
TEST(Rs274, EngravingsOfTheLayoutExamples) {
    const struct {
        const char* layout;
        const char* program; // the first program of a serial layout
        float depth;
    } examples[] = {{"round-seal", "round-seal.nc", 0.3f},
                    {"oval-seal", "oval-seal.nc", 0.3f},
                    {"nameplate", "nameplate-0001.nc", 0.2f},
                    {"serial-grid", "serial-grid.nc", 0.2f}};
    for (const auto& example : examples) {
        const fs::path folder = workRoot / "layout" / example.layout;
        fs::create_directories(folder);
        const fs::path file =
            fs::path(GLYPHMILL_EXAMPLES) / (std::string(example.layout) + ".json");
        runTool("'" GLYPHMILL_CLI "' --font '" GLYPHMILL_FONT "' --layout '" + file.string() +
                "' -o '" + (folder / (std::string(example.layout) + ".nc")).string() +
                "' 2>/dev/null");

        std::ifstream in(file, std::ios::binary);
        const std::string json((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const glyphmill::PlateBuild built = glyphmill::buildPlatePrograms(
            glyphmill::readPlateLayout(json, file.parent_path()), GLYPHMILL_FONT,
            [](const fs::path& font, std::u32string_view wanted) {
                return glyphmill::openGlyphSource(font, wanted);
            });
        ASSERT_EQ(built.outcome, glyphmill::GenerateOutcome::Written) << built.message;
        std::vector<rs274::Segment> meant;
        const std::vector<glyphmill::ProgramMove> moves =
            glyphmill::planEngravingMoves(built.programs.front().points);
        for (std::size_t j = 1; j < moves.size(); ++j) {
            if (moves[j - 1].engraving && moves[j].engraving) {
                meant.push_back({moves[j - 1].x, moves[j - 1].y, moves[j].x, moves[j].y});
            }
        }
        ASSERT_GT(meant.size(), 100u) << example.layout;

        const InterpretedProgram interpreted = interpretAndReport(folder / example.program, folder);
        EXPECT_TRUE(interpreted.completions.empty()) << "the program carries its own feed and end";
        for (const std::string& difference : rs274::compareSegments(
                 rs274::engravedSegments(interpreted.moves, -example.depth), meant)) {
            ADD_FAILURE() << example.layout << ": " << difference;
        }
        std::cout << example.layout << ": " << meant.size() << " engraved segments as meant\n";
    }
}

// Outline fonts: each contour's segments as the core flattened them, lifted between contours; a
// plate of an outline Latin font with the default single-line font for the Chinese characters.
TEST(Rs274, EngravingsInOutlineFonts) {
    const fs::path zenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    const fs::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const struct {
        const char* name;
        std::u32string text;
        std::string arguments;
        std::vector<glyphmill::FontChoice> fonts;
    } cases[] = {
        {"zenhei",
         U"中国制造 Made in China",
         "--font '" + zenHei.string() + "'",
         {{zenHei, std::nullopt, 0}}},
        {"mixed",
         U"Made in 中国",
         "--font '" + dejaVu.string() + "' --fallback-font '" GLYPHMILL_FONT "'",
         {{dejaVu, std::nullopt, 0}, {GLYPHMILL_FONT, std::nullopt, 0}}},
    };
    for (const auto& c : cases) {
        const fs::path folder = workRoot / "engraving" / c.name;
        fs::create_directories(folder);
        const fs::path program = folder / (std::string(c.name) + ".nc");
        runTool("'" GLYPHMILL_CLI "' --text '" + support::encodeUtf8(c.text) + "' " + c.arguments +
                " --height 20 --feed 300 --depth 0.3 -o '" + program.string() + "' 2>/dev/null");
        glyphmill::LineOptions options;
        options.height = 20;
        const glyphmill::GenerateResult laidOut =
            glyphmill::generateLineText(c.text, c.fonts, options);
        ASSERT_EQ(laidOut.outcome, glyphmill::GenerateOutcome::Written) << laidOut.message;
        std::vector<rs274::Segment> meant;
        const std::vector<glyphmill::ProgramMove> moves =
            glyphmill::planEngravingMoves(laidOut.points);
        for (std::size_t j = 1; j < moves.size(); ++j) {
            if (moves[j - 1].engraving && moves[j].engraving) {
                meant.push_back({moves[j - 1].x, moves[j - 1].y, moves[j].x, moves[j].y});
            }
        }
        ASSERT_GT(meant.size(), 100u) << c.name;
        const InterpretedProgram interpreted = interpretAndReport(program, folder);
        EXPECT_TRUE(interpreted.completions.empty()) << c.name;
        for (const std::string& difference :
             rs274::compareSegments(rs274::engravedSegments(interpreted.moves, -0.3), meant)) {
            ADD_FAILURE() << c.name << ": " << difference;
        }
        std::cout << c.name << ": " << meant.size() << " engraved segments as meant\n";
    }
}
