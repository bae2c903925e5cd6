#include "cli_options.hpp"

#include "text_input.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"
#include "support/option_table.hpp"
#include "support/program_arguments.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmill::cli {
namespace {

constexpr const char* kSynopsis =
    "usage: glyphmill-cli [--font FILE] CHAR [--dialect NAME] [--line-numbers on|off] [-o FILE]\n"
    "       glyphmill-cli [--font FILE] (--text TEXT | --text-file FILE) [text options]\n"
    "                     [--dialect NAME] [--line-numbers on|off] [-o FILE]\n"
    "       glyphmill-cli [--font FILE] --layout FILE [text and layout options]\n"
    "                     [--dialect NAME] [--line-numbers on|off] [-o FILE]\n";

using Row = support::OptionRow<Options>;

[[noreturn]] void failUsage(const std::string& detail) {
    throw support::Error(support::ErrorKind::InvalidArgument, detail + "\n" + composeUsage());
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

support::GcodeDialect readDialect(const std::string& value) {
    const support::GcodeDialect* dialect = support::findGcodeDialect(value);
    if (dialect == nullptr) {
        failValue("--dialect", value, support::listGcodeDialectNames().c_str());
    }
    return *dialect;
}

bool readLineNumbers(const std::string& value) {
    if (value != "on" && value != "off") {
        failValue("--line-numbers", value, "on or off");
    }
    return value == "on";
}

void setText(Options& options, std::u32string text) {
    if (options.text) {
        failUsage("give one of --text and --text-file");
    }
    options.text = std::move(text);
}

// The options of both modes.
const std::vector<Row>& commandRows() {
    static const std::vector<Row> rows = {
        {"--font", "FILE", "the font: SHP, or TrueType/OpenType (gbcbig.shp beside the program)",
         [](Options& o, const std::string& v) { o.font = pathFromUtf8(v, "--font"); }},
        {"-o", "FILE", "the program (output.nc beside the program; - for standard output)",
         [](Options& o, const std::string& v) { o.output = pathFromUtf8(v, "-o"); }},
        {"--text", "TEXT", "lines of text to engrave (a newline starts a line)",
         [](Options& o, const std::string& v) {
             setText(o, normaliseLineEnds(decodeStrictUtf8(v, "--text")));
         }},
        {"--text-file", "FILE", "the text from a UTF-8 file",
         [](Options& o, const std::string& v) {
             setText(o, readTextFile(pathFromUtf8(v, "--text-file")));
         }},
        {"--layout", "FILE", "a plate or seal from a layout file (JSON)",
         [](Options& o, const std::string& v) {
             if (o.layout) {
                 failUsage("give --layout once");
             }
             o.layout = pathFromUtf8(v, "--layout");
         }},
        {"--dialect", "NAME",
         "the G-code's form: " + support::listGcodeDialectNames() + " (classic)",
         [](Options& o, const std::string& v) {
             o.dialect = readDialect(v);
             o.dialectGiven = true;
         }},
        {"--line-numbers", "on|off", "off: no line numbers (every dialect but classic)",
         [](Options& o, const std::string& v) { o.lineNumbers = readLineNumbers(v); }},
        {"--help", "", "print this text", [](Options& o, const std::string&) { o.help = true; }},
    };
    return rows;
}

// The options that go with a text only.
const std::vector<Row>& textOnlyRows() {
    static const std::vector<Row> rows = {
        {"--height", "MM", "character height; the program then in millimetres",
         [](Options& o, const std::string& v) { o.line.height = readPositive("--height", v); }},
        {"--spacing", "MM", "room between neighbouring characters (0)",
         [](Options& o, const std::string& v) {
             o.line.spacing = readNumber("--spacing", v, "a number");
         }},
        {"--line-spacing", "MM", "room between lines (0)",
         [](Options& o, const std::string& v) {
             o.line.lineSpacing = readNotNegative("--line-spacing", v);
         }},
        {"--align", "SIDE", "left, center or right: aligns the lines (left)",
         [](Options& o, const std::string& v) { o.line.align = readAlign(v); }},
        {"--vertical", "", "lines become columns, read from the right",
         [](Options& o, const std::string&) { o.line.vertical = true; }},
        {"--x", "MM", "the left of the text's box",
         [](Options& o, const std::string& v) { o.line.left = readNumber("--x", v, "a number"); }},
        {"--y", "MM", "the top of the text's box",
         [](Options& o, const std::string& v) { o.line.top = readNumber("--y", v, "a number"); }},
        {"--mirror", "", "mirrors the text left-right about X = 0",
         [](Options& o, const std::string&) { o.line.mirror = true; }},
        {"--rotate", "DEG", "turns the text about the origin, counter-clockwise (0)",
         [](Options& o, const std::string& v) {
             o.line.rotate = readNumber("--rotate", v, "a number");
         }},
        {"--width-factor", "F", "the characters' x scale (1)",
         [](Options& o, const std::string& v) {
             o.line.widthFactor = readPositive("--width-factor", v);
         }},
        {"--font-index", "N", "the face of a font collection (0)",
         [](Options& o, const std::string& v) { o.fontIndex = readFaceIndex(v); }},
        {"--font-name", "NAME", "an installed font family instead of --font",
         [](Options& o, const std::string& v) { o.fontFamily = decodeFamily(v, "--font-name"); }},
        {"--fallback-font", "FILE|NAME",
         "a font for the characters the fonts before it lack (repeatable)",
         [](Options& o, const std::string& v) { o.fallbacks.push_back(readFallback(v)); }},
        {"--tolerance", "MM", "how far outline fonts' curves may be cut short (0.02)",
         [](Options& o, const std::string& v) {
             o.line.tolerance = readPositive("--tolerance", v);
         }},
    };
    return rows;
}

// The options that go with a text or a layout file, whose values they override.
const std::vector<Row>& sharedRows() {
    static const std::vector<Row> rows = {
        {"--depth", "MM", "engraving depth (0.5)",
         [](Options& o, const std::string& v) {
             o.line.settings.engravingDepth = readPositiveSingle("--depth", v);
             o.depthGiven = true;
         }},
        {"--safe", "MM", "lifted height (0.5)",
         [](Options& o, const std::string& v) {
             o.line.settings.liftedHeight = readPositiveSingle("--safe", v);
             o.safeGiven = true;
         }},
        {"--feed", "F", "feed on the first line (none)",
         [](Options& o, const std::string& v) {
             o.line.settings.feed = readPositiveSingle("--feed", v);
             o.feedGiven = true;
         }},
        {"--svg", "FILE", "a picture of the program (- for standard output)",
         [](Options& o, const std::string& v) { o.picture = pathFromUtf8(v, "--svg"); }},
    };
    return rows;
}

std::vector<Row> joinRows(std::initializer_list<const std::vector<Row>*> tables) {
    std::vector<Row> all;
    for (const std::vector<Row>* table : tables) {
        all.insert(all.end(), table->begin(), table->end());
    }
    return all;
}

const std::vector<Row>& textRows() {
    static const std::vector<Row> rows = joinRows({&textOnlyRows(), &sharedRows()});
    return rows;
}

const std::vector<Row>& allRows() {
    static const std::vector<Row> rows = joinRows({&commandRows(), &textRows()});
    return rows;
}

// "--a, --b and --c".
std::string listNames(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return list;
}

std::vector<std::string> namesOf(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (const Row& row : rows) {
        names.push_back(row.name);
    }
    return names;
}

bool isIn(const std::vector<Row>& rows, const std::string& name) {
    return std::ranges::any_of(rows, [&](const Row& row) { return row.name == name; });
}

} // namespace

std::string composeUsage() {
    return kSynopsis + support::listOptions<Options>(commandRows()) + "text options:\n" +
           support::listOptions<Options>(textOnlyRows()) + "text and layout options:\n" +
           support::listOptions<Options>(sharedRows());
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool haveCharacter = false;
    const std::vector<std::string> given = support::readOptions<Options>(
        allRows(), arguments, options, [&](Options& o, const std::string& argument) {
            if (haveCharacter ||
                !(argument.empty() || argument.front() != '-' || argument == "-")) {
                failUsage("unexpected argument: " + argument);
            }
            o.character = decodeStrictUtf8(argument, "CHAR");
            haveCharacter = true;
        });
    if (options.help) {
        return options;
    }
    const auto givenAny = [&](const std::vector<Row>& rows) {
        return std::ranges::any_of(given,
                                   [&](const std::string& name) { return isIn(rows, name); });
    };
    if (options.layout) {
        if (haveCharacter || options.text) {
            failUsage("give one of CHAR, --text TEXT and --layout FILE");
        }
        if (givenAny(textOnlyRows())) {
            std::vector<std::string> taken = namesOf(sharedRows());
            taken.insert(taken.end(), {"--font", "-o"});
            failUsage("--layout takes " + listNames(taken) +
                      "; the other values are the layout file's");
        }
    }
    if (haveCharacter && options.text) {
        failUsage("give either CHAR or --text TEXT");
    }
    if (!haveCharacter && !options.text && !options.layout) {
        failUsage("no character given");
    }
    if (!options.text && !options.layout && givenAny(textRows())) {
        failUsage(listNames(namesOf(textRows())) + " go with --text or --text-file");
    }
    // The original programs are numbered; that is part of what they are. A layout file's own
    // dialect is known only once the file is read.
    if (!options.lineNumbers && (options.dialectGiven || !options.layout)) {
        if (options.dialect.original) {
            failUsage("--line-numbers off goes with a --dialect other than classic");
        }
        options.dialect = support::withoutLineNumbers(options.dialect);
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
