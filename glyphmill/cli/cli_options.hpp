#pragma once

#include "glyphmill/line_command.hpp"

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
};

// Reads `[--font FILE] (CHAR | (--text TEXT | --text-file FILE) [text options]) [-o FILE]` from
// UTF-8 arguments (without the program name); the text options are --height, --spacing,
// --line-spacing, --align, --vertical, --x, --y, --depth, --safe, --feed, --svg, --font-index,
// --font-name, --fallback-font and --tolerance. Reads the text file. Fails with an invalid-argument
// error that says what is wrong: how to call the command, or which value is bad.
Options parseOptions(const std::vector<std::string>& arguments);

// The fonts of the text mode in order: the text's own (--font-name, --font with --font-index, or
// the default file), then the fallbacks.
std::vector<FontChoice> textFonts(const Options& options, const std::filesystem::path& defaultFont);

} // namespace glyphmill::cli
