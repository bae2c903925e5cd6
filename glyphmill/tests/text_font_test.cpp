#include "glyphmill/line_command.hpp"
#include "glyphmill/text_font.hpp"

#include <gtest/gtest.h>

#include "test_files.hpp"

#include <sstream>
#include <streambuf>

namespace {

std::optional<std::u32string> lookUp(const std::string& font, char32_t character) {
    std::istringstream in(font);
    const glyphmill::TextFont found = glyphmill::readTextFont(in, std::u32string(1, character));
    const auto body = found.bodies.find(character);
    return body == found.bodies.end() ? std::nullopt : std::optional(body->second);
}

// Shapes named by their characters; some headers hold other characters in their numbers.
const std::string kNamedFont = gbkFont({
    U";; a comment that mentions D, X and 永",
    U"*BIGFONT 6,1,081,0FE",
    U"*0,4,named",
    U"20,0,2,0,0",
    U"*0D6D0,9,中",
    U"2,8,(1,1),1,8,(4,0),0",
    U"*041,5,B",
    U"2,8,(2,2),1,8,(0,4),0",
    U"*044,5,D",
    U"2,8,(3,3),1,8,(5,5),0",
    U"*0D6D1,5,中",
    U"2,8,(9,9),1,8,(9,9),0",
    U"*0A3AC,5,，",
    U"2,8,(1,0),",
    U"1,8,(0,1),0",
});

// The same kind of font without names: shapes are found by their numbers.
const std::string kNumberedFont = gbkFont({
    U"*BIGFONT 3,1,081,0FE",
    U"*0,4,numbered",
    U"20,0,2,0,0",
    U"*0D6D0,9,",
    U"2,8,(1,1),1,8,(4,0),0",
    U"*044,5",
    U"2,8,(3,3),1,8,(5,5),0",
    U"*65,5",
    U"2,8,(6,6),1,8,(1,1),0",
});

} // namespace

TEST(TextFont, FindsShapesByNameOrByNumberButNeverBySubstring) {
    const struct {
        const char* what;
        const std::string& font;
        char32_t character;
        std::optional<std::u32string> body;
    } cases[] = {
        {"by name", kNamedFont, U'中', U"2,8,(1,1),1,8,(4,0),0"},
        {"a hex number that holds D is not D", kNamedFont, U'D', U"2,8,(3,3),1,8,(5,5),0"},
        {"by name, not by the number 0x41", kNamedFont, U'B', U"2,8,(2,2),1,8,(0,4),0"},
        {"a named font ignores numbers", kNamedFont, U'A', std::nullopt},
        {"in a comment only", kNamedFont, U'X', std::nullopt},
        {"in a comment only", kNamedFont, U'永', std::nullopt},
        {"a body of two lines", kNamedFont, U'，', U"2,8,(1,0),1,8,(0,1),0"},
        {"a name within the BIGFONT line", kNamedFont, U'1', std::nullopt},
        {"by GBK code", kNumberedFont, U'中', U"2,8,(1,1),1,8,(4,0),0"},
        {"by hex byte", kNumberedFont, U'D', U"2,8,(3,3),1,8,(5,5),0"},
        {"by decimal byte", kNumberedFont, U'A', U"2,8,(6,6),1,8,(1,1),0"},
        {"a code that no shape has", kNumberedFont, U'国', std::nullopt},
        {"shape 0 is the font, not a character", kNumberedFont, U'\0', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookUp(c.font, c.character), c.body) << c.what;
    }
}

TEST(TextFont, ReadsTheCharacterHeightInTheSamePass) {
    std::istringstream in(kNamedFont);
    const glyphmill::TextFont font = glyphmill::readTextFont(in, U"中D");
    EXPECT_EQ(font.characterHeight, 20.0);
    EXPECT_EQ(font.bodies.size(), 2u);
    std::istringstream none(gbkFont({U"*044,5,D", U"2,8,(3,3),1,8,(5,5),0"}));
    EXPECT_EQ(glyphmill::readTextFont(none, U"D").characterHeight, std::nullopt);
}

TEST(TextFont, ShapeNumbersAreBytesForAsciiAndGbkCodesOtherwise) {
    EXPECT_EQ(glyphmill::shapeNumberOf(U'D'), 0x44u);
    EXPECT_EQ(glyphmill::shapeNumberOf(U'中'), 0xD6D0u);
    EXPECT_EQ(glyphmill::shapeNumberOf(U'，'), 0xA3ACu);
    EXPECT_EQ(glyphmill::shapeNumberOf(U'\U0001F600'), std::nullopt);
}

namespace {

// A font that counts how many of its bytes are read.
class CountingFont : public std::streambuf {
  public:
    explicit CountingFont(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t bytesRead() const { return read_; }

  protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        const std::size_t n = std::min(static_cast<std::size_t>(count), bytes_.size() - at_);
        bytes_.copy(out, n, at_);
        at_ += n;
        read_ += n;
        return static_cast<std::streamsize>(n);
    }
    int_type underflow() override {
        return at_ < bytes_.size() ? traits_type::to_int_type(bytes_[at_]) : traits_type::eof();
    }
    int_type uflow() override {
        if (at_ >= bytes_.size()) {
            return traits_type::eof();
        }
        ++read_;
        return traits_type::to_int_type(bytes_[at_++]);
    }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::size_t read_ = 0;
};

} // namespace

// A text of many characters reads the font once, not once per character.
TEST(TextFont, ATextReadsTheFontOnce) {
    CountingFont counting(kNamedFont);
    std::istream font(&counting);
    glyphmill::LineOptions options;
    options.height = 10;
    const auto result = glyphmill::generateLineText(U"中D，中D中 B\nDDDD中中中，，", font, options);
    ASSERT_EQ(result.outcome, glyphmill::GenerateOutcome::Written) << result.message;
    EXPECT_EQ(counting.bytesRead(), kNamedFont.size());
}
