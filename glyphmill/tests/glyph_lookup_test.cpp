#include "glyphmill/font_header.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include "test_files.hpp"

#include <map>
#include <random>
#include <sstream>

using Body = std::optional<std::u32string>;

namespace {

Body lookUp(const std::string& font, char32_t character) {
    std::istringstream in(font);
    return glyphmill::findGlyphDefinition(in, character);
}

// The lookup as the font format defines it: every line decoded and searched, one after the other.
Body lookUpLineByLine(const std::string& font, char32_t character) {
    std::istringstream in(font);
    std::string bytes;
    std::optional<std::u32string> body;
    while (std::getline(in, bytes)) {
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.pop_back();
        }
        const std::u32string line = support::decodeGbk(bytes);
        if (!body) {
            if (line.find(character) != std::u32string::npos) {
                body.emplace();
            }
        } else if (!line.empty() && line.front() == U'*') {
            break;
        } else {
            *body += line;
        }
    }
    return body;
}

std::optional<double> characterHeight(const std::string& font) {
    std::istringstream in(font);
    return glyphmill::readCharacterHeight(in);
}

} // namespace

TEST(GlyphLookup, GathersTheBodyLinesUpToTheNextHeader) {
    const std::string font = gbkFont({U"*0D2BB,5,一", U"2,14,8,(-7,-22),", U"1,8,(2,3),8,(4,5),0",
                                      U"*0D6D0,5,中", U"2,8,(1,1),0"});
    EXPECT_EQ(lookUp(font, U'一'), U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),0");
}

TEST(GlyphLookup, FirstOccurrenceAnywhereWins) {
    const struct {
        const char* name;
        std::string font;
        char32_t character;
        std::u32string body;
    } cases[] = {
        {"comment line before the header",
         gbkFont({U";; 中 is drawn below", U"1,8,(1,1),", U"*0D6D0,5,中", U"2,8,(9,9),0"}), U'中',
         U"1,8,(1,1),"},
        {"inside another shape's body",
         gbkFont({U"*0D2BB,5,一", U"2,8,(1,中),", U"3,8,(2,2),0", U"*0D6D0,5,中", U"9"}), U'中',
         U"3,8,(2,2),0"},
        {"two headers carry it", gbkFont({U"*01,5,中", U"1,0", U"*02,5,中", U"2,0"}), U'中',
         U"1,0"},
        {"last line of the file", gbkFont({U"*01,5,国", U"1,0", U"*02,5,中"}), U'中', U""},
        {"header followed by a header", gbkFont({U"*01,5,中", U"*02,5,国", U"1,0"}), U'中', U""},
        {"empty lines add nothing", gbkFont({U"*01,5,中", U"", U"1,", U"", U"0", U"*02"}), U'中',
         U"1,0"},
        {"lone LF line ends", "*01,5,\xD6\xD0\n1,\n0\n*02\n", U'中', U"1,0"},
        {"last line without a line end", "*01,5,\xD6\xD0\r\n1,0", U'中', U"1,0"},
        // B0 D6 and D0 A1 are two characters whose bytes hold those of 中 (D6 D0) between them.
        {"bytes across two characters are no match",
         "*01,5,\xB0\xD6\xD0\xA1\r\n1,0\r\n*02,5,\xD6\xD0\r\n2,0\r\n", U'中', U"2,0"},
        {"an ASCII letter as the second byte of a character is no match",
         "*01,5,\x81\x41\r\n1,0\r\n*02,5,A\r\n2,0\r\n", U'A', U"2,0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookUp(c.font, c.character), c.body) << c.name;
    }
}

TEST(GlyphLookup, ComparesCharactersExactly) {
    const std::string font = gbkFont({U"*01,5,A", U"1,0"});
    EXPECT_EQ(lookUp(font, U'a'), std::nullopt);
    EXPECT_EQ(lookUp(font, U'A'), U"1,0");
    // The two bytes of 中 (D6 D0) are not matched by the characters that share a byte with it.
    EXPECT_EQ(lookUp(gbkFont({U"*01,5,中"}), U'\u00D6'), std::nullopt);
}

TEST(GlyphLookup, MissingFontFailsWithAFileError) {
    try {
        glyphmill::findGlyphDefinition(std::filesystem::path("/nonexistent/gbcbig.shp"), U'中');
        FAIL() << "no error";
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::FileError);
    }
}

// Lines that do not hold a character's bytes are skipped undecoded: that is only right when the
// codec never shows the character for other bytes. Every one- and two-byte sequence is decoded to
// check it, with the codec of the platform the test runs on.
TEST(GlyphLookup, SearchBytesAreInEveryLineThatShowsTheCharacter) {
    std::map<char32_t, std::optional<std::string>> searchBytes;
    int searchable = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0) {
                bytes += static_cast<char>(second);
            }
            if (bytes.find('\n') != std::string::npos) {
                continue;
            }
            for (const char32_t character : support::decodeGbk(bytes)) {
                auto [entry, added] = searchBytes.try_emplace(character);
                if (added) {
                    entry->second = glyphmill::glyphSearchBytes(character);
                    searchable += entry->second.has_value();
                }
                if (entry->second) {
                    ASSERT_NE(bytes.find(*entry->second), std::string::npos)
                        << "U+" << std::hex << static_cast<unsigned>(character);
                }
            }
        }
    }
    EXPECT_GT(searchable, 20000); // GBK's ideographs and symbols
    EXPECT_EQ(glyphmill::glyphSearchBytes(U'中'), "\xD6\xD0");
    EXPECT_EQ(glyphmill::glyphSearchBytes(U'\U0001F600'), std::nullopt);
}

// Random fonts read in blocks give what the line-by-line reading gives: lines that cross blocks,
// lines longer than a block, damaged bytes, stray CRs, characters searched by bytes and not.
TEST(GlyphLookup, BlockReadingFindsWhatLineByLineReadingFinds) {
    const std::string pieces[] = {"*0D6D0,5,", "\xD6\xD0", "\xB0\xD6", "\xD0\xA1", "1,8,(2,3),",
                                  "\r\n",      "\n",       "\r",       "*",        "A",
                                  "\x81\x41",  "\xFF",     "\x81",     "\xB9\xFA", ",0"};
    const char32_t characters[] = {U'中', U'国', U'A', U'\u00D6', U'\uFFFD', U'*', U'\r'};
    std::mt19937 random(1213);
    for (int round = 0; round < 12; ++round) {
        std::string font;
        const std::size_t size = round % 3 == 0 ? 700'000 : 3'000;
        while (font.size() < size) {
            font += pieces[random() % std::size(pieces)];
            if (random() % 50 == 0) {
                font += std::string(random() % 2 == 0 ? 300'000 : 20, '7');
            }
        }
        for (const char32_t character : characters) {
            ASSERT_EQ(lookUp(font, character), lookUpLineByLine(font, character))
                << "round " << round << " U+" << std::hex << static_cast<unsigned>(character);
        }
    }
}

TEST(FontHeader, CharacterHeightIsTheFirstNumberAfterTheFontHeader) {
    const struct {
        std::string font;
        std::optional<double> height;
    } cases[] = {
        {"*BIGFONT 2,1,081,0FE\r\n*0,4,font\r\n20,0,2,0,0\r\n*0D6D0,5,x\r\n", 20},
        {";; comment\r\n*00000,4,gbcbig\r\n128,0,0,0\r\n", 128},
        {"*0D6D0,5,x\r\n2,0\r\n*0,4,font\r\n 16 ,4\r\n", 16},
        {"*0D6D0,5,x\r\n20,0\r\n", std::nullopt}, // a character's header, not the font's
        {"*0,4,font\r\n", std::nullopt},
        {"*0,4,font\r\n0,0,0\r\n", std::nullopt},
        {"*0,4,font\r\n-5,0\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterHeight(c.font), c.height) << c.font;
    }
}
