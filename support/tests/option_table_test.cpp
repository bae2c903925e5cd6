#include "support/error.hpp"
#include "support/option_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Settings {
    bool flag = false;
    std::string value;
    std::vector<std::string> rest;
};

const std::vector<support::OptionRow<Settings>> kRows = {
    {"--flag", "", "a flag", [](Settings& s, const std::string&) { s.flag = true; }},
    {"-v", "TEXT", "a value (none)", [](Settings& s, const std::string& v) { s.value = v; }},
    {"--a-rather-long-option", "VALUE", "pushes its meaning one blank on",
     [](Settings&, const std::string&) {}},
};

Settings read(const std::vector<std::string>& arguments,
              std::vector<std::string>* given = nullptr) {
    Settings settings;
    const auto names = support::readOptions<Settings>(
        kRows, arguments, settings,
        [](Settings& s, const std::string& argument) { s.rest.push_back(argument); });
    if (given != nullptr) {
        *given = names;
    }
    return settings;
}

} // namespace

TEST(OptionTable, AppliesRowsAndHandsOnEveryOtherArgument) {
    std::vector<std::string> given;
    // A value is the next argument whatever it looks like, "-" and a row's name included.
    const Settings s = read({"in", "-v", "--flag", "-", "--flag", "-x"}, &given);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.value, "--flag");
    EXPECT_EQ(s.rest, (std::vector<std::string>{"in", "-", "-x"}));
    EXPECT_EQ(given, (std::vector<std::string>{"-v", "--flag"}));
}

TEST(OptionTable, AnOptionWithoutItsValueIsRefused) {
    try {
        read({"--flag", "-v"});
        ADD_FAILURE();
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::InvalidArgument);
        EXPECT_STREQ(error.what(), "-v needs a value");
    }
}

TEST(OptionTable, ListsEveryRowInAColumn) {
    EXPECT_EQ(support::listOptions<Settings>(kRows),
              "  --flag                a flag\n"
              "  -v TEXT               a value (none)\n"
              "  --a-rather-long-option VALUE pushes its meaning one blank on\n");
}
