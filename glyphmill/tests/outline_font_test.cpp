// The text mode with outline fonts: fonts made by the tests (every point known), the Debian fonts
// the tests install, fallbacks, collections, installed families and fonts that are refused.
#include "glyphmill/line_command.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/outline_font.hpp"
#include "support/file_replacement.hpp"

#include "test_files.hpp"
#include "truetype_maker.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using glyphmill::EngravingPoint;
using glyphmill::FontChoice;
using glyphmill::GenerateOutcome;
using glyphmill::LineOptions;

namespace {

// A box 100 wide and 200 high with a square hole, advance 120; a blank of advance 250; an 'O' of
// four quadratic control points and no on-curve point; an 'M' of one point (encloses nothing).
truetype::Face boxFace() {
    truetype::Face face;
    face.glyphs[U'A'] = {
        {{{0, 0}, {100, 0}, {100, 200}, {0, 200}}, {{20, 20}, {20, 180}, {80, 180}, {80, 20}}},
        120};
    face.glyphs[U' '] = {{}, 250};
    face.glyphs[U'O'] = {{{{100, 0, false}, {200, 100, false}, {100, 200, false}, {0, 100, false}}},
                         220};
    face.glyphs[U'M'] = {{{{5, 5}}}, 10};
    return face;
}

std::string boxProgram(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += std::string(line) + "\r\n";
    }
    return text;
}

const std::string kBoxA = boxProgram(
    {"N0 G90 G01 X0 Y0 Z0.5", "N1 G01 X0 Y0 Z-0.5", "N2 G01 X100 Y0 Z-0.5",
     "N3 G01 X100 Y200 Z-0.5", "N4 G01 X0 Y200 Z-0.5", "N5 G01 X0 Y0 Z-0.5", "N6 G01 X0 Y0 Z0.5",
     "N7 G01 X20 Y20 Z0.5", "N8 G01 X20 Y20 Z-0.5", "N9 G01 X20 Y180 Z-0.5",
     "N10 G01 X80 Y180 Z-0.5", "N11 G01 X80 Y20 Z-0.5", "N12 G01 X20 Y20 Z-0.5", "N13 M30"});

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const fs::path kUkai = "/usr/share/fonts/truetype/arphic/ukai.ttc";
const fs::path kInconsolata = "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf";

class OutlineFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        box_ = folder_ / "box.ttf";
        writeWholeFile(box_, truetype::makeFont(boxFace()));
    }

    static glyphmill::GenerateResult engrave(std::u32string_view text,
                                             std::vector<FontChoice> fonts,
                                             const LineOptions& options = {}) {
        return glyphmill::generateLineText(text, fonts, options);
    }
    static FontChoice file(const fs::path& path, long index = 0) {
        return {path, std::nullopt, index};
    }
    static FontChoice family(const std::string& name) { return {{}, name, 0}; }

    TemporaryFolder temporary_;
    fs::path folder_ = temporary_.path();
    fs::path box_;
};

TEST_F(OutlineFonts, EachContourIsOnePathLiftedBetweenOuterAndHoleBothCut) {
    const auto result = engrave(U"A", {file(box_)});
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    EXPECT_EQ(result.programText, kBoxA);
}

TEST_F(OutlineFonts, GlyphsAdvanceByTheFontsAdvanceAndBlanksByTheirGlyphs) {
    // A (120), blank (250), A: the second A starts at 370; the one-point 'M' engraves nothing.
    const auto result = engrave(U"A AM", {file(box_)});
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    // Ten points each, and the lift between them.
    ASSERT_EQ(result.points.size(), 21u);
    for (std::size_t j = 0; j < 10; ++j) {
        EXPECT_EQ(result.points[j + 11].x, result.points[j].x + 370);
        EXPECT_EQ(result.points[j + 11].y, result.points[j].y);
    }
}

TEST_F(OutlineFonts, MirrorTurnAndWidthFactorApplyToOutlineGlyphs) {
    const auto plain = engrave(U"A", {file(box_)});
    ASSERT_EQ(plain.outcome, GenerateOutcome::Written) << plain.message;
    const struct {
        const char* name;
        void (*set)(LineOptions&);
        float (*x)(const glyphmill::EngravingPoint&);
        float (*y)(const glyphmill::EngravingPoint&);
    } cases[] = {
        {"mirror", [](LineOptions& o) { o.mirror = true; },
         [](const glyphmill::EngravingPoint& p) { return -p.x; },
         [](const glyphmill::EngravingPoint& p) { return p.y; }},
        {"rotate 90", [](LineOptions& o) { o.rotate = 90; },
         [](const glyphmill::EngravingPoint& p) { return -p.y; },
         [](const glyphmill::EngravingPoint& p) { return p.x; }},
        {"width factor 2", [](LineOptions& o) { o.widthFactor = 2; },
         [](const glyphmill::EngravingPoint& p) { return 2 * p.x; },
         [](const glyphmill::EngravingPoint& p) { return p.y; }},
    };
    for (const auto& c : cases) {
        LineOptions options;
        c.set(options);
        const auto moved = engrave(U"A", {file(box_)}, options);
        ASSERT_EQ(moved.outcome, GenerateOutcome::Written) << c.name << ": " << moved.message;
        ASSERT_EQ(moved.points.size(), plain.points.size()) << c.name;
        for (std::size_t j = 0; j < plain.points.size(); ++j) {
            EXPECT_EQ(moved.points[j].x + 0.0f, c.x(plain.points[j]) + 0.0f) << c.name << " " << j;
            EXPECT_EQ(moved.points[j].y + 0.0f, c.y(plain.points[j]) + 0.0f) << c.name << " " << j;
            EXPECT_EQ(moved.points[j].pen, plain.points[j].pen) << c.name << " " << j;
        }
    }
}

TEST_F(OutlineFonts, HeightIsTheEm) {
    LineOptions options;
    options.height = 10; // em 1000 -> 0.01 mm a unit
    const auto result = engrave(U"A", {file(box_)}, options);
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    EXPECT_EQ(result.programText.substr(0, result.programText.find('\r')),
              "N0 G90 G21 G01 X0 Y0 Z0.5");
    EXPECT_NE(result.programText.find("N3 G01 X1 Y2 Z-0.5"), std::string::npos);
}

TEST_F(OutlineFonts, ContentNotNameTellsAnOutlineFontFromAnShpFont) {
    const fs::path disguised = folder_ / "looks-like.shp";
    fs::copy_file(box_, disguised);
    const fs::path shp = folder_ / "looks-like.ttf";
    fs::copy_file(SAMPLE_FONT, shp);
    EXPECT_EQ(engrave(U"A", {file(disguised)}).programText, kBoxA);
    const auto fromShp = engrave(U"一", {file(shp)});
    EXPECT_EQ(fromShp.programText, glyphmill::generateLineText(U"一", SAMPLE_FONT, {}).programText);
}

TEST_F(OutlineFonts, CurvesStayWithinTheToleranceAtTheFinalScale) {
    // The 'O' of four control points is four quadratic arcs through (50,50), (150,50), (150,150),
    // (50,150); at 100 mm a unit is 0.1 mm.
    for (const double tolerance : {0.5, 0.02, 0.001}) {
        LineOptions options;
        options.height = 100;
        options.tolerance = tolerance;
        const auto result = engrave(U"O", {file(box_)}, options);
        ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
        // Each quarter: from (50,50) about (100,0) to (150,50), in millimetres ×0.1.
        // B(t) = (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2; the chord between neighbours deviates at most
        // |p0 - 2p1 + p2| / (4 n^2), here 100 units / (4 n^2) = 10 mm / (4 n^2).
        const std::size_t perQuarter = (result.points.size() - 1) / 4;
        const double deviation = 10.0 / (4.0 * static_cast<double>(perQuarter * perQuarter));
        EXPECT_LE(deviation, tolerance) << tolerance;
        // As few points as the tolerance allows: one step fewer would stray too far.
        const double fewer =
            10.0 / (4.0 * static_cast<double>((perQuarter - 1) * (perQuarter - 1)));
        if (perQuarter > 1) {
            EXPECT_GT(fewer, tolerance) << tolerance;
        }
        EXPECT_EQ(result.points.front().x, result.points.back().x); // closed
        EXPECT_EQ(result.points.front().y, result.points.back().y);
    }
}

TEST_F(OutlineFonts, FallbackFontsGiveWhatTheFirstLacksScaledToItsEm) {
    // 一 from the sample SHP font (height 20) in a text of the box font (em 1000): ×50, after the
    // A's advance 120.
    const auto result = engrave(U"A一", {file(box_), file(SAMPLE_FONT)});
    ASSERT_EQ(result.outcome, GenerateOutcome::Written) << result.message;
    const std::vector<EngravingPoint> tail(result.points.end() - 3, result.points.end());
    EXPECT_EQ(tail, (std::vector<EngravingPoint>{{170, 500, glyphmill::PenUp},
                                                 {1070, 500, glyphmill::PenDown},
                                                 {1120, 0, glyphmill::PenUp}}));
    // The reverse: the SHP font first, the outline font for what it lacks, its em made 20 units.
    const auto reverse = engrave(U"一A", {file(SAMPLE_FONT), file(box_)});
    ASSERT_EQ(reverse.outcome, GenerateOutcome::Written) << reverse.message;
    EXPECT_NE(reverse.programText.find("X22 Y0 Z-0.5"), std::string::npos); // 20 + 100 × 0.02
    EXPECT_NE(reverse.programText.find("X22 Y4 Z-0.5"), std::string::npos);
}

TEST_F(OutlineFonts, ACharacterNoFontHasIsNamedWithItsPlace) {
    const auto result = engrave(U"AAZ", {file(box_), file(SAMPLE_FONT)});
    EXPECT_EQ(result.outcome, GenerateOutcome::NotFound);
    EXPECT_EQ(result.message, glyphmill::messages::characterMissing(3, U'Z'));
}

TEST_F(OutlineFonts, FontIndexPicksAFaceOfACollection) {
    truetype::Face small = boxFace();
    small.glyphs[U'A'] = {{{{0, 0}, {50, 0}, {50, 50}}}, 60};
    const fs::path collection = folder_ / "two.ttc";
    writeWholeFile(collection, truetype::makeCollection({boxFace(), small}));
    EXPECT_EQ(engrave(U"A", {file(collection, 0)}).programText, kBoxA);
    const auto second = engrave(U"A", {file(collection, 1)});
    EXPECT_NE(second.programText.find("N3 G01 X50 Y50 Z-0.5"), std::string::npos);
    const auto beyond = engrave(U"A", {file(collection, 2)});
    EXPECT_EQ(beyond.outcome, GenerateOutcome::Failed);
    EXPECT_EQ(beyond.message, glyphmill::messages::kFontUnreadable + support::pathText(collection) +
                                  "（没有第2号字体，文件中共有2个（从0数起））");
}

TEST_F(OutlineFonts, AnInstalledFamilyIsItsFileAndAMissingOneIsRefusedByName) {
    const auto byName = engrave(U"Ag", {family("DejaVu Sans")});
    ASSERT_EQ(byName.outcome, GenerateOutcome::Written) << byName.message;
    EXPECT_EQ(byName.programText, engrave(U"Ag", {file(kDejaVu)}).programText);
    for (const std::string missing : {"宋体", "No Such Family Anywhere"}) {
        const auto result = engrave(U"A", {family(missing)});
        EXPECT_EQ(result.outcome, GenerateOutcome::Failed);
        EXPECT_EQ(result.message, "没有安装字体：" + missing);
    }
}

TEST_F(OutlineFonts, DebianFontsOfEveryKindEngrave) {
    const struct {
        fs::path font;
        long index;
        std::u32string text;
    } cases[] = {{kDejaVu, 0, U"Made in China"},
                 {kZenHei, 0, U"中国制造 Made in China"},
                 {kZenHei, 1, U"中国"},
                 {kUkai, 0, U"篆刻印章"},
                 {kInconsolata, 0, U"CFF outlines: &@%"}};
    for (const auto& c : cases) {
        LineOptions options;
        options.height = 20;
        const auto result = engrave(c.text, {file(c.font, c.index)}, options);
        ASSERT_EQ(result.outcome, GenerateOutcome::Written) << c.font << ": " << result.message;
        // Every engraved path closes on its start.
        std::optional<EngravingPoint> start;
        for (std::size_t j = 0; j < result.points.size(); ++j) {
            const EngravingPoint& p = result.points[j];
            if (p.pen == glyphmill::PenUp) {
                if (start && j > 0 && result.points[j - 1].pen == glyphmill::PenDown) {
                    EXPECT_EQ(result.points[j - 1].x, start->x) << c.font;
                }
                start = p;
            }
        }
    }
}

// Bytes of a big-endian 16- or 32-bit number written over a font at `at`.
std::string patched(std::string font, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        font[at + static_cast<std::size_t>(bytes - 1 - i)] =
            static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return font;
}

TEST_F(OutlineFonts, DamagedTruncatedAndHostileFontsAreRefusedWithAReason) {
    const std::string good = truetype::makeFont(boxFace());
    // The directory's records: tag, checksum, offset, length from byte 12, 16 bytes each, sorted
    // by tag: cmap, glyf, head, hhea, hmtx, loca, maxp.
    const auto record = [](int table, int field) {
        return std::size_t(12 + 16 * table + 4 * field);
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"only the sfnt version", good.substr(0, 4)},
        {"cut inside the table directory", good.substr(0, 40)},
        {"cut inside the tables", good.substr(0, good.size() / 2)},
        {"the 'head' table beyond the end of the file", patched(good, record(2, 2), 0x7FFFFFF0, 4)},
        {"a table longer than the file", patched(good, record(5, 3), 0x7FFFFFF0, 4)},
        {"no tables", patched(good, 4, 0, 2)},
        {"an em of 0", good},
        {"a collection of 2^31 faces", "ttcf" + std::string("\0\1\0\0\x7F\xFF\xFF\xFF", 8) + good},
    };
    for (const auto& c : cases) {
        std::string bytes = c.bytes;
        if (std::string_view(c.what) == "an em of 0") {
            // 'head' is the third table; unitsPerEm lies 18 bytes into it.
            const std::size_t head = (static_cast<unsigned char>(good[record(2, 2) + 2]) << 8) +
                                     static_cast<unsigned char>(good[record(2, 2) + 3]);
            bytes = patched(good, head + 18, 0, 2);
        }
        const fs::path font = folder_ / "hostile.ttf";
        writeWholeFile(font, bytes);
        const auto result = engrave(U"A", {file(font)});
        EXPECT_EQ(result.outcome, GenerateOutcome::Failed) << c.what;
        EXPECT_EQ(result.message.rfind(
                      glyphmill::messages::kFontUnreadable + support::pathText(font) + "（", 0),
                  0u)
            << c.what << ": " << result.message;
    }
}

TEST_F(OutlineFonts, FontsTooLargeOrNotFilesAreRefusedBeforeTheyAreRead) {
    const struct {
        const char* tag;
        std::uintmax_t size;
        const char* reason;
    } cases[] = {
        {"\0\1\0\0", glyphmill::kMaxOutlineFontBytes + 1, "（文件大于64 MB）"},
        {"OTTO", glyphmill::kMaxOutlineFontBytes + 1, "（文件大于64 MB）"},
        {"ttcf", glyphmill::kMaxOutlineCollectionBytes + 1, "（文件大于256 MB）"},
    };
    for (const auto& c : cases) {
        const fs::path font = folder_ / "large.ttf";
        writeWholeFile(font, std::string(c.tag, 4));
        fs::resize_file(font, c.size); // sparse: nothing of it is read
        const auto result = engrave(U"A", {file(font)});
        EXPECT_EQ(result.message,
                  glyphmill::messages::kFontUnreadable + support::pathText(font) + c.reason);
    }
    // A collection may be larger than a single font.
    const fs::path collection = folder_ / "large.ttc";
    writeWholeFile(collection, "ttcf");
    fs::resize_file(collection, glyphmill::kMaxOutlineFontBytes + 1);
    EXPECT_EQ(engrave(U"A", {file(collection)}).message.find("文件大于"), std::string::npos);
    const auto folder = engrave(U"A", {file(folder_)});
    EXPECT_EQ(folder.message, glyphmill::messages::kFontUnreadable + support::pathText(folder_) +
                                  "（不是普通文件）");
}

TEST_F(OutlineFonts, AGlyphThatTheToleranceWouldCutIntoTooManyPointsIsRefused) {
    LineOptions options;
    options.tolerance = 1e-12;
    const auto result = engrave(U"AO", {file(box_)}, options);
    EXPECT_EQ(result.outcome, GenerateOutcome::Failed);
    EXPECT_EQ(result.message, glyphmill::messages::characterTooFine(2, U'O', 100000));
}

} // namespace
