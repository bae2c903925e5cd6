#include "glyphmill/glyph_lookup.hpp"
#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <sstream>

using glyphmill::EngravingState;

namespace {

// A GBK font text from UTF-8 lines joined with CR LF.
std::string gbkFont(std::initializer_list<std::u32string> lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += support::encodeGbk(line) + "\r\n";
    }
    return bytes;
}

EngravingState lookUp(const std::string& font, char32_t character) {
    std::istringstream in(font);
    EngravingState state;
    glyphmill::findGlyphDefinition(in, character, state);
    return state;
}

} // namespace

TEST(GlyphLookup, GathersTheBodyLinesUpToTheNextHeader) {
    const std::string font = gbkFont({U"*0D2BB,5,一", U"2,14,8,(-7,-22),", U"1,8,(2,3),8,(4,5),0",
                                      U"*0D6D0,5,中", U"2,8,(1,1),0"});
    const EngravingState state = lookUp(font, U'一');
    EXPECT_EQ(state.definitionFound, 1);
    EXPECT_EQ(state.definitionText, U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),0");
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
    };
    for (const auto& c : cases) {
        const EngravingState state = lookUp(c.font, c.character);
        EXPECT_EQ(state.definitionFound, 1) << c.name;
        EXPECT_EQ(state.definitionText, c.body) << c.name;
    }
}

TEST(GlyphLookup, ComparesCharactersExactly) {
    const std::string font = gbkFont({U"*01,5,A", U"1,0"});
    EXPECT_EQ(lookUp(font, U'a').definitionFound, 0);
    EXPECT_EQ(lookUp(font, U'a').definitionText, U"");
    EXPECT_EQ(lookUp(font, U'A').definitionFound, 1);
    // The two bytes of 中 (D6 D0) are not matched by the characters that share a byte with it.
    EXPECT_EQ(lookUp(gbkFont({U"*01,5,中"}), U'\u00D6').definitionFound, 0);
}

TEST(GlyphLookup, MissingFontFailsWithAFileError) {
    EngravingState state;
    try {
        glyphmill::findGlyphDefinition(std::filesystem::path("/nonexistent/gbcbig.shp"), U'中',
                                       state);
        FAIL() << "no error";
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::FileError);
    }
}
