#include "glyphmill/stroke_interpreter.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Pieces that shape bodies are made of, so that mutations reach the pen and end-marker rules.
const std::u32string kPieces[] = {U"1,",  U"2,", U"8,", U"(",  U")",    U",", U"7,",
                                  U"143", U"-",  U"&H", U"&O", U"9",    U"0", U" ",
                                  U"\n",  U"中", U"e",  U".",  U"32767"};

std::u32string randomBody(std::mt19937& random) {
    std::u32string body;
    const int length = std::uniform_int_distribution<int>(0, 400)(random);
    for (int i = 0; i < length; ++i) {
        if (random() % 4 == 0) {
            body.push_back(
                static_cast<char32_t>(std::uniform_int_distribution<int>(1, 0x7f)(random)));
        } else {
            body += kPieces[random() % std::size(kPieces)];
        }
    }
    return body;
}

} // namespace

// Every body either gives points inside the table or one of the two clear errors, and parsing the
// same body again gives the same answer.
TEST(StrokeInterpreterFuzz, NeverCrashesAndRepeats) {
    std::mt19937 random(20261213);
    int parsed = 0;
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::u32string body = randomBody(random);
        const glyphmill::StrokeParse first = glyphmill::parseStrokes(body);
        if (const auto* table = std::get_if<glyphmill::StrokeTable>(&first)) {
            ASSERT_LE(table->size(), glyphmill::StrokeTable::kCapacity);
            for (int i = 1; i <= table->size(); ++i) {
                ASSERT_TRUE(table->at(i).pen >= 0 && table->at(i).pen <= 2);
            }
            ++parsed;
        } else {
            ++refused;
        }
        ASSERT_TRUE(glyphmill::parseStrokes(body) == first);
    }
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}
