#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <gtest/gtest.h>

TEST(TextCodec, GbkRoundTripsChineseAndAscii) {
    const std::u32string text = U"*0B0A1,12,中 国A\r\n";
    const std::string bytes = support::encodeGbk(text);
    EXPECT_EQ(bytes, std::string("*0B0A1,12,\xD6\xD0 \xB9\xFA"
                                 "A\r\n"));
    EXPECT_EQ(support::decodeGbk(bytes), text);
}

// A damaged byte becomes one substitute character (U+FFFD with iconv, the code page's own
// substitute on Windows); it never swallows its neighbours or turns into a real ideograph.
TEST(TextCodec, GbkDecodesDamagedBytesAsOneSubstitute) {
    const std::u32string damaged = support::decodeGbk(std::string("A\xFF"
                                                                  "B"));
    ASSERT_EQ(damaged.size(), 3u);
    EXPECT_EQ(damaged.front(), U'A');
    EXPECT_EQ(damaged.back(), U'B');
    EXPECT_FALSE(damaged[1] >= U'\u4E00' && damaged[1] <= U'\u9FFF');
    EXPECT_EQ(support::decodeGbk(std::string("\xD6")).size(), 1u);
    EXPECT_EQ(support::decodeGbk(std::string("\x80")), U"\u20AC"); // code page 936's euro sign
}

TEST(TextCodec, GbkRefusesCharactersItCannotHold) {
    EXPECT_THROW(support::encodeGbk(U"\U0001F600"), support::Error);
    EXPECT_THROW(support::encodeGbk(U"한"), support::Error);
}

TEST(TextCodec, Utf8RoundTripsAndReplacesInvalidSequences) {
    const std::u32string text = U"中a\U00020000é";
    EXPECT_EQ(support::decodeUtf8(support::encodeUtf8(text)), text);
    EXPECT_EQ(support::decodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");
    EXPECT_EQ(support::decodeUtf8("\xC0\x80"), U"\uFFFD\uFFFD");
    EXPECT_EQ(support::decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}

TEST(TextCodec, Utf16PairsCharactersOutsideTheBasicPlane) {
    const std::u32string text = U"中\U00020000a";
    const std::u16string utf16 = support::encodeUtf16(text);
    EXPECT_EQ(utf16, u"中\xD840\xDC00"
                     u"a");
    EXPECT_EQ(support::decodeUtf16(utf16), text);
    EXPECT_EQ(support::decodeUtf16(u"\xD840"
                                   u"a"),
              U"\xD840"
              U"a");
}
