#pragma once

#include "glyphmill/line_command.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill::cli {

struct Options {
    std::u32string character;           // the typed text of the window's command, checked by it
    std::optional<std::u32string> text; // --text: a line of text, with the line options
    LineOptions line;
    std::optional<std::filesystem::path> font;
    std::optional<std::filesystem::path> output; // "-" means standard output
};

// Reads `[--font FILE] (CHAR | --text TEXT [--height MM] [--spacing MM] [--depth MM] [--safe MM]
// [--feed F]) [-o FILE]` from UTF-8 arguments (without the program name). Fails with an
// invalid-argument error that says what is wrong: how to call the command, or which value is bad.
Options parseOptions(const std::vector<std::string>& arguments);

} // namespace glyphmill::cli
