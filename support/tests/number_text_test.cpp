#include "support/error.hpp"
#include "support/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

using support::Error;
using support::ErrorKind;

TEST(StrictNumber, AcceptsOneWholeNumberWithSurroundingBlanks) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"15", 15},     {" 3.0 ", 3.0}, {"-0.25", -0.25}, {"+6.35", 6.35},
                 {".5", 0.5},    {"5.", 5},      {"1e3", 1000},    {"2.5E-2", 0.025},
                 {"\t12\t", 12}, {"0", 0},       {"1e-400", 0},    {"007", 7}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(support::parseStrictNumber(c.text), c.value) << c.text;
    }
}

TEST(StrictNumber, RefusesEverythingElse) {
    const char* cases[] = {"",   "   ", "12abc", "abc", "1.2.3", "nan", "inf",  "-inf", "1e",
                           "e5", "+",   "-",     ".",   "1,5",   "1 2", "0x10", "&H10", "--1"};
    for (const char* text : cases) {
        try {
            support::parseStrictNumber(text);
            ADD_FAILURE() << '"' << text << "\" was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::TypeMismatch) << text;
        }
    }
}

TEST(StrictNumber, HugeValuesOverflow) {
    for (const char* text : {"1e400", "-1e309", "1e99999999999999999999"}) {
        try {
            support::parseStrictNumber(text);
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Overflow) << text;
        }
    }
}

TEST(LeadingNumber, ReadsUpToTheFirstCharacterThatCannotContinue) {
    const struct {
        std::u32string text;
        double value;
    } cases[] = {{U"100,5)", 100}, {U"-12,7)", -12}, {U" -7, -22)", -7}, {U"- 2 2)", -22},
                 {U"0,9", 0},      {U"3.5e1x", 35},  {U"1e", 1},         {U"&H1F,", 31},
                 {U"&hff)", 255},  {U"&O17,", 15},   {U"&O8", 0},        {U"abc", 0},
                 {U"", 0},         {U",5", 0},       {U"1\n2,", 12},     {U"2.5.1", 2.5},
                 {U"中1", 0},      {U"1D2)", 100},   {U"+4)", 4}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(support::readLeadingNumber(c.text), c.value);
    }
    EXPECT_DOUBLE_EQ(support::readLeadingNumber(std::string_view("143,0")), 143);
}
