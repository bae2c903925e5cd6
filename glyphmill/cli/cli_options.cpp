#include "cli_options.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"
#include "support/text_codec.hpp"

#include <cmath>
#include <set>

namespace glyphmill::cli {
namespace {

constexpr const char* kUsage =
    "usage: glyphmill-cli [--font FILE] CHAR [-o FILE]\n"
    "       glyphmill-cli [--font FILE] --text TEXT [--height MM] [--spacing MM] [--depth MM]\n"
    "                     [--safe MM] [--feed F] [-o FILE]";

const std::set<std::string> kLineOptions = {"--height", "--spacing", "--depth", "--safe", "--feed"};

[[noreturn]] void failUsage(const std::string& detail) {
    throw support::Error(support::ErrorKind::InvalidArgument, detail + "\n" + kUsage);
}

[[noreturn]] void failValue(const std::string& option, const std::string& value,
                            const char* wanted) {
    throw support::Error(support::ErrorKind::InvalidArgument,
                         option + " wants " + wanted + ", not \"" + value + "\"");
}

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

double readNumber(const std::string& option, const std::string& value, const char* wanted) {
    try {
        return support::parseStrictNumber(value);
    } catch (const support::Error&) {
        failValue(option, value, wanted);
    }
}

double readPositive(const std::string& option, const std::string& value) {
    const double number = readNumber(option, value, "a positive number");
    if (!(number > 0)) {
        failValue(option, value, "a positive number");
    }
    return number;
}

// Heights and feeds are written as they are given, in single precision like every number of the
// program, so they must fit it.
float readPositiveSingle(const std::string& option, const std::string& value) {
    const auto number = static_cast<float>(readPositive(option, value));
    if (!(number > 0) || !std::isfinite(number)) {
        failValue(option, value, "a positive number within single precision");
    }
    return number;
}

void applyLineOption(const std::string& option, const std::string& value, LineOptions& line) {
    if (option == "--height") {
        line.height = readPositive(option, value);
    } else if (option == "--spacing") {
        line.spacing = readNumber(option, value, "a number");
    } else if (option == "--depth") {
        line.settings.engravingDepth = readPositiveSingle(option, value);
    } else if (option == "--safe") {
        line.settings.liftedHeight = readPositiveSingle(option, value);
    } else {
        line.settings.feed = readPositiveSingle(option, value);
    }
}

} // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool haveCharacter = false;
    bool haveLineOption = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isLineOption = kLineOptions.contains(argument);
        const bool takesValue =
            argument == "--font" || argument == "-o" || argument == "--text" || isLineOption;
        if (takesValue && i + 1 >= arguments.size()) {
            failUsage(argument + " needs a value");
        }
        if (argument == "--font") {
            options.font = pathFromUtf8(arguments[++i]);
        } else if (argument == "-o") {
            options.output = pathFromUtf8(arguments[++i]);
        } else if (argument == "--text") {
            options.text = support::decodeUtf8(arguments[++i]);
        } else if (isLineOption) {
            applyLineOption(argument, arguments[++i], options.line);
            haveLineOption = true;
        } else if (!haveCharacter &&
                   (argument.empty() || argument.front() != '-' || argument == "-")) {
            options.character = support::decodeUtf8(argument);
            haveCharacter = true;
        } else {
            failUsage("unexpected argument: " + argument);
        }
    }
    if (haveCharacter && options.text) {
        failUsage("give either CHAR or --text TEXT");
    }
    if (!haveCharacter && !options.text) {
        failUsage("no character given");
    }
    if (haveLineOption && !options.text) {
        failUsage("--height, --spacing, --depth, --safe and --feed go with --text");
    }
    return options;
}

} // namespace glyphmill::cli
