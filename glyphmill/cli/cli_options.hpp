#pragma once

#include "glyphmill/line_command.hpp"
#include "support/gcode_dialect.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill::cli {

struct Options {
    std::u32string character;           // the typed text of the window's command, checked by it
    std::optional<std::u32string> text; // --text or --text-file: lines of text, with their options
    LineOptions line;
    std::optional<std::filesystem::path> font;
    long fontIndex = 0;                    // --font-index: the face of a collection
    std::optional<std::string> fontFamily; // --font-name: an installed family instead of a file
    std::vector<FontChoice> fallbacks;     // --fallback-font, in order
    std::optional<std::filesystem::path> output;  // "-" means standard output
    std::optional<std::filesystem::path> picture; // --svg
    std::optional<std::filesystem::path> layout;  // --layout: a plate or seal
    // The options given, so that they override a layout file's values.
    bool feedGiven = false;
    bool depthGiven = false;
    bool safeGiven = false;
    // --dialect and --line-numbers, in every mode.
    support::GcodeDialect dialect = support::classicDialect();
    bool dialectGiven = false; // so that it overrides a layout file's
    bool lineNumbers = true;
    bool help = false; // --help: the usage text, nothing else
};

// Reads the forms composeUsage lists from UTF-8 arguments (without the program name), and the
// text file. Fails with an invalid-argument error that says what is wrong: how to call the
// command, or which value is bad.
Options parseOptions(const std::vector<std::string>& arguments);

// How to call the command: its forms and every option with its meaning.
std::string composeUsage();

// The fonts of the text mode in order: the text's own (--font-name, --font with --font-index, or
// the default file), then the fallbacks.
std::vector<FontChoice> textFonts(const Options& options, const std::filesystem::path& defaultFont);

} // namespace glyphmill::cli
