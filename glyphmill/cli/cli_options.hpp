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
    std::optional<std::filesystem::path> output;  // "-" means standard output
    std::optional<std::filesystem::path> picture; // --svg
    std::optional<std::filesystem::path> layout;  // --layout: a plate or seal
    // The options given, so that they override a layout file's values.
    bool feedGiven = false;
    bool depthGiven = false;
    bool safeGiven = false;
};

// Reads `[--font FILE] (CHAR | (--text TEXT | --text-file FILE) [text options] | --layout FILE
// [--depth MM] [--safe MM] [--feed F] [--svg FILE]) [-o FILE]` from UTF-8 arguments (without the
// program name); the text options are --height, --spacing, --line-spacing, --align, --vertical,
// --x, --y, --mirror, --rotate, --width-factor, --depth, --safe, --feed and --svg. Reads the text
// file. Fails with an invalid-argument error that says what is wrong: how to call the command, or
// which value is bad.
Options parseOptions(const std::vector<std::string>& arguments);

} // namespace glyphmill::cli
