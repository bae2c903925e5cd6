#include "cli_options.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

namespace glyphmill::cli {
namespace {

constexpr const char* kUsage = "usage: glyphmill-cli [--font FILE] CHAR [-o FILE]";

[[noreturn]] void failUsage(const std::string& detail) {
    throw support::Error(support::ErrorKind::InvalidArgument, detail + "\n" + kUsage);
}

std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool haveCharacter = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--font" || argument == "-o";
        if (takesValue && i + 1 >= arguments.size()) {
            failUsage(argument + " needs a file name");
        }
        if (argument == "--font") {
            options.font = pathFromUtf8(arguments[++i]);
        } else if (argument == "-o") {
            options.output = pathFromUtf8(arguments[++i]);
        } else if (!haveCharacter &&
                   (argument.empty() || argument.front() != '-' || argument == "-")) {
            options.character = support::decodeUtf8(argument);
            haveCharacter = true;
        } else {
            failUsage("unexpected argument: " + argument);
        }
    }
    if (!haveCharacter) {
        failUsage("no character given");
    }
    return options;
}

} // namespace glyphmill::cli
