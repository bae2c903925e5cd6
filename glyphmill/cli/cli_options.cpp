#include "cli_options.hpp"

#include "text_input.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"
#include "support/program_arguments.hpp"

#include <cmath>
#include <set>

namespace glyphmill::cli {
namespace {

constexpr const char* kUsage =
    "usage: glyphmill-cli [--font FILE] CHAR [-o FILE]\n"
    "       glyphmill-cli [--font FILE] (--text TEXT | --text-file FILE) [--height MM]\n"
    "                     [--spacing MM] [--line-spacing MM] [--align left|center|right]\n"
    "                     [--vertical] [--x MM] [--y MM] [--depth MM] [--safe MM] [--feed F]\n"
    "                     [--svg FILE] [--font-index N | --font-name NAME]\n"
    "                     [--fallback-font FILE|NAME]... [--tolerance MM] [-o FILE]";

const std::set<std::string> kTextOptions = {
    "--height",     "--spacing",   "--line-spacing",  "--align",    "--x",
    "--y",          "--depth",     "--safe",          "--feed",     "--svg",
    "--font-index", "--font-name", "--fallback-font", "--tolerance"};

[[noreturn]] void failUsage(const std::string& detail) {
    throw support::Error(support::ErrorKind::InvalidArgument, detail + "\n" + kUsage);
}

[[noreturn]] void failValue(const std::string& option, const std::string& value,
                            const char* wanted) {
    throw support::Error(support::ErrorKind::InvalidArgument,
                         option + " wants " + wanted + ", not \"" + value + "\"");
}

std::filesystem::path pathFromUtf8(const std::string& text, const std::string& option) {
    decodeStrictUtf8(text, option);
    return support::pathFromUtf8(text);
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

double readNotNegative(const std::string& option, const std::string& value) {
    const double number = readNumber(option, value, "a number not below 0");
    if (!(number >= 0)) {
        failValue(option, value, "a number not below 0");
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

TextAlign readAlign(const std::string& value) {
    if (value == "left") {
        return TextAlign::Left;
    }
    if (value == "center") {
        return TextAlign::Center;
    }
    if (value == "right") {
        return TextAlign::Right;
    }
    failValue("--align", value, "left, center or right");
}

// A face of a collection: 0, 1, 2 ... (FreeType and GDI count faces in a long).
long readFaceIndex(const std::string& value) {
    const double number = readNumber("--font-index", value, "a face number 0, 1, 2 ...");
    if (!(number >= 0 && number <= 65535) || number != std::floor(number)) {
        failValue("--font-index", value, "a face number 0, 1, 2 ...");
    }
    return static_cast<long>(number);
}

std::string decodeFamily(const std::string& value, const std::string& option) {
    decodeStrictUtf8(value, option);
    if (value.empty()) {
        failValue(option, value, "a font family name");
    }
    return value;
}

// A file where one exists, else the name of an installed family.
FontChoice readFallback(const std::string& value) {
    const std::filesystem::path file = pathFromUtf8(value, "--fallback-font");
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        return {file, std::nullopt, 0};
    }
    return {{}, decodeFamily(value, "--fallback-font"), 0};
}

void applyTextOption(const std::string& option, const std::string& value, Options& options) {
    LineOptions& line = options.line;
    if (option == "--height") {
        line.height = readPositive(option, value);
    } else if (option == "--spacing") {
        line.spacing = readNumber(option, value, "a number");
    } else if (option == "--line-spacing") {
        line.lineSpacing = readNotNegative(option, value);
    } else if (option == "--align") {
        line.align = readAlign(value);
    } else if (option == "--x") {
        line.left = readNumber(option, value, "a number");
    } else if (option == "--y") {
        line.top = readNumber(option, value, "a number");
    } else if (option == "--depth") {
        line.settings.engravingDepth = readPositiveSingle(option, value);
    } else if (option == "--safe") {
        line.settings.liftedHeight = readPositiveSingle(option, value);
    } else if (option == "--feed") {
        line.settings.feed = readPositiveSingle(option, value);
    } else if (option == "--tolerance") {
        line.tolerance = readPositive(option, value);
    } else if (option == "--font-index") {
        options.fontIndex = readFaceIndex(value);
    } else if (option == "--font-name") {
        options.fontFamily = decodeFamily(value, option);
    } else if (option == "--fallback-font") {
        options.fallbacks.push_back(readFallback(value));
    } else {
        options.picture = pathFromUtf8(value, option);
    }
}

void setText(Options& options, std::u32string text) {
    if (options.text) {
        failUsage("give one of --text and --text-file");
    }
    options.text = std::move(text);
}

} // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool haveCharacter = false;
    bool haveTextOption = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isTextOption = kTextOptions.contains(argument);
        const bool takesValue = argument == "--font" || argument == "-o" || argument == "--text" ||
                                argument == "--text-file" || isTextOption;
        if (takesValue && i + 1 >= arguments.size()) {
            failUsage(argument + " needs a value");
        }
        if (argument == "--font") {
            options.font = pathFromUtf8(arguments[++i], argument);
        } else if (argument == "-o") {
            options.output = pathFromUtf8(arguments[++i], argument);
        } else if (argument == "--text") {
            setText(options, normaliseLineEnds(decodeStrictUtf8(arguments[++i], "--text")));
        } else if (argument == "--text-file") {
            setText(options, readTextFile(pathFromUtf8(arguments[++i], argument)));
        } else if (argument == "--vertical") {
            options.line.vertical = true;
            haveTextOption = true;
        } else if (isTextOption) {
            applyTextOption(argument, arguments[++i], options);
            haveTextOption = true;
        } else if (!haveCharacter &&
                   (argument.empty() || argument.front() != '-' || argument == "-")) {
            options.character = decodeStrictUtf8(argument, "CHAR");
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
    if (haveTextOption && !options.text) {
        failUsage("--height, --spacing, --line-spacing, --align, --vertical, --x, --y, --depth, "
                  "--safe, --feed, --svg, --font-index, --font-name, --fallback-font and "
                  "--tolerance go with --text or --text-file");
    }
    if (options.fontFamily && (options.font || options.fontIndex != 0)) {
        failUsage("give one of --font (with --font-index) and --font-name");
    }
    return options;
}

std::vector<FontChoice> textFonts(const Options& options,
                                  const std::filesystem::path& defaultFont) {
    std::vector<FontChoice> fonts;
    if (options.fontFamily) {
        fonts.push_back({{}, options.fontFamily, 0});
    } else {
        fonts.push_back({options.font.value_or(defaultFont), std::nullopt, options.fontIndex});
    }
    fonts.insert(fonts.end(), options.fallbacks.begin(), options.fallbacks.end());
    return fonts;
}

} // namespace glyphmill::cli
