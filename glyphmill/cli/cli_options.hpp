#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill::cli {

struct Options {
    std::u32string character; // the typed text, checked by the command itself
    std::optional<std::filesystem::path> font;
    std::optional<std::filesystem::path> output; // "-" means standard output
};

// Reads `[--font FILE] CHAR [-o FILE]` from UTF-8 arguments (without the program name).
// Fails with an invalid-argument error that says how to call the command.
Options parseOptions(const std::vector<std::string>& arguments);

} // namespace glyphmill::cli
