// The command line of a line of text (its options and text) through the option reader and the
// whole text pipeline: lookup, interpreter, layout with height and spacing, and the writer with
// depth, safe height and feed. Input: the arguments, separated by NUL bytes. The font is the small
// hand-made test font (GLYPHMILL_TEST_FONT).
#include "cli_options.hpp"
#include "glyphmill/line_command.hpp"
#include "support/error.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    glyphmill::cli::Options options;
    try {
        options = glyphmill::cli::parseOptions(arguments);
    } catch (const support::Error&) {
        return 0;
    }
    if (options.text) {
        glyphmill::generateLineText(*options.text, GLYPHMILL_TEST_FONT, options.line);
    }
    return 0;
}
