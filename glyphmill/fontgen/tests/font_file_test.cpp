#include "font_text.hpp"

#include "support/number_text.hpp"
#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

struct FontLine {
    std::string bytes; // without CR LF
    std::u32string text;
};

struct Definition {
    std::size_t headerLine = 0;
    unsigned code = 0;
    int byteCount = 0;
    char32_t name = 0;
    std::string body; // the body lines joined, as the lookup gathers them
};

class GeneratedFont : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bytes_ = new std::string(fontgen_test::readFontBytes(GENERATED_FONT));
        lines_ = new std::vector<FontLine>();
        std::size_t start = 0;
        while (start < bytes_->size()) {
            std::size_t end = bytes_->find("\r\n", start);
            if (end == std::string::npos) {
                end = bytes_->size();
            }
            const std::string line = bytes_->substr(start, end - start);
            lines_->push_back({line, support::decodeGbk(line)});
            start = end + 2;
        }
    }
    static void TearDownTestSuite() {
        delete bytes_;
        delete lines_;
    }

    // Every shape after the big-font header and the font's own shape 0.
    static std::vector<Definition> definitions() {
        std::vector<Definition> found;
        for (std::size_t i = 0; i < lines_->size(); ++i) {
            const std::string& line = (*lines_)[i].bytes;
            if (line.rfind("*0", 0) != 0 || line.rfind("*0,", 0) == 0) {
                if (!found.empty() && !line.empty() && line.front() != '*') {
                    found.back().body += line;
                }
                continue;
            }
            const std::u32string& text = (*lines_)[i].text;
            const std::size_t comma1 = line.find(',');
            const std::size_t comma2 = line.find(',', comma1 + 1);
            Definition definition;
            definition.headerLine = i;
            definition.code =
                static_cast<unsigned>(std::stoul(line.substr(1, comma1 - 1), nullptr, 16));
            definition.byteCount = static_cast<int>(
                support::parseStrictNumber(line.substr(comma1 + 1, comma2 - comma1 - 1)));
            definition.name = text.back();
            EXPECT_EQ(text.size(), comma2 + 2) << line;
            found.push_back(definition);
        }
        return found;
    }

    static std::string* bytes_;
    static std::vector<FontLine>* lines_;
};

std::string* GeneratedFont::bytes_ = nullptr;
std::vector<FontLine>* GeneratedFont::lines_ = nullptr;

// Numbers in a body: every item between commas, both halves of a pair counted.
int countItems(const std::string& body) {
    int items = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const bool starts = body[i] != ',' && body[i] != '(' && body[i] != ')' &&
                            (i == 0 || body[i - 1] == ',' || body[i - 1] == '(');
        items += starts ? 1 : 0;
    }
    return items;
}

} // namespace

TEST_F(GeneratedFont, IsGbkTextInShortCrLfLines) {
    ASSERT_GT(bytes_->size(), 1000000u);
    EXPECT_EQ(bytes_->substr(bytes_->size() - 2), "\r\n");
    for (const FontLine& line : *lines_) {
        ASSERT_EQ(line.bytes.find_first_of("\r\n"), std::string::npos);
        ASSERT_LE(line.text.size(), 128u) << line.bytes;
        ASSERT_EQ(line.text.find(U'\uFFFD'), std::u32string::npos) << line.bytes;
        ASSERT_EQ(support::encodeGbk(line.text), line.bytes);
    }
}

// The window's lookup takes the first line that holds the typed character: for every Chinese
// character and full-width sign of the font that must be the character's own header. ASCII shapes
// are numbered by their byte, the others by their GBK code.
TEST_F(GeneratedFont, NamesEachShapeByItsCharacterAndCodeAndNowhereElse) {
    const std::vector<Definition> found = definitions();
    ASSERT_GE(found.size(), 9000u);
    std::map<char32_t, std::size_t> firstLine;
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        for (const char32_t c : (*lines_)[i].text) {
            if (c >= 0x80) {
                firstLine.emplace(c, i);
            }
        }
    }
    std::size_t wideShapes = 0;
    unsigned previousCode = 0;
    for (const Definition& definition : found) {
        const std::string gbk = support::encodeGbk(std::u32string(1, definition.name));
        ASSERT_LE(gbk.size(), 2u);
        const unsigned code = gbk.size() == 1 ? static_cast<unsigned char>(gbk[0])
                                              : static_cast<unsigned char>(gbk[0]) * 256u +
                                                    static_cast<unsigned char>(gbk[1]);
        EXPECT_EQ(definition.code, code);
        EXPECT_GT(definition.code, previousCode);
        previousCode = definition.code;
        if (definition.name >= 0x80) {
            ++wideShapes;
            EXPECT_EQ(firstLine[definition.name], definition.headerLine);
        }
        EXPECT_EQ(definition.byteCount, countItems(definition.body)) << definition.headerLine;
        EXPECT_EQ(definition.body.find("),7,"), std::string::npos);
        EXPECT_EQ(definition.body.find(' '), std::string::npos);
    }
    EXPECT_EQ(firstLine.size(), wideShapes);
}

TEST(GeneratedFontBuild, GivesTheSameBytesEveryTime) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "glyphmill-fontgen-again";
    std::filesystem::create_directories(folder);
    const std::string command = std::string("'") + FONT_GENERATOR + "' '" + STROKE_DATA + "' '" +
                                HERSHEY_DATA + "' '" + (folder / "gbcbig.shp").string() + "' '" +
                                (folder / "log").string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fontgen_test::readFontBytes(folder / "gbcbig.shp"),
              fontgen_test::readFontBytes(GENERATED_FONT));
    std::filesystem::remove_all(folder);
}
