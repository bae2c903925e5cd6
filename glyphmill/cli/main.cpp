// glyphmill-cli: the engraving command without a window. Standard output carries only G-code;
// every message, the completion message included, goes to standard error.
#include "cli_options.hpp"
#include "glyphmill/file_names.hpp"
#include "glyphmill/generate_command.hpp"
#include "glyphmill/line_command.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/program_picture.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/program_arguments.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "winkit/program_folder.hpp"
#endif

namespace {

#ifdef _WIN32
std::filesystem::path executableDirectory() {
    return winkit::findProgramFolder();
}

void useBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
std::filesystem::path executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void useBinaryOutput() {}
#endif

void printMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool isStandardOutput(const std::optional<std::filesystem::path>& output) {
    return output && support::namesStandardOutput(*output);
}

// The completion message names where the program went when it is not output.nc beside the
// program, as the window says.
std::string completionMessage(const glyphmill::cli::Options& options) {
    if (!options.output) {
        return glyphmill::messages::generated();
    }
    return glyphmill::messages::generatedTo(
        isStandardOutput(options.output) ? "标准输出" : support::pathText(*options.output));
}

glyphmill::GenerateResult generate(const glyphmill::cli::Options& options,
                                   const std::filesystem::path& font) {
    return options.text ? glyphmill::generateLineText(
                              *options.text, glyphmill::cli::textFonts(options, font), options.line)
                        : glyphmill::generateEngravingText(options.character, font);
}

// Writes the program (and its picture) and says so. A picture that cannot be written where asked
// is found out before the program is written, which then stays unwritten.
glyphmill::GenerateResult save(glyphmill::GenerateResult result,
                               const glyphmill::cli::Options& options,
                               const std::filesystem::path& output) {
    if (result.outcome != glyphmill::GenerateOutcome::Written) {
        return result;
    }
    const glyphmill::GenerateResult pictureUnwritable{
        glyphmill::GenerateOutcome::Failed,
        options.picture ? glyphmill::messages::pictureUnwritable(*options.picture) : "",
        {},
        {}};
    try {
        if (options.picture) {
            support::checkOutputTarget(*options.picture);
        }
    } catch (const support::Error&) {
        return pictureUnwritable;
    }
    result = glyphmill::saveProgram(std::move(result), output);
    try {
        if (result.outcome == glyphmill::GenerateOutcome::Written && options.picture) {
            support::replaceFile(*options.picture, glyphmill::drawProgramSvg(result.points));
        }
    } catch (const support::Error&) {
        return pictureUnwritable;
    }
    if (result.outcome == glyphmill::GenerateOutcome::Written) {
        result.message = completionMessage(options);
    }
    return result;
}

int exitStatus(const glyphmill::GenerateResult& result, bool textMode) {
    switch (result.outcome) {
    case glyphmill::GenerateOutcome::Written:
        return 0;
    case glyphmill::GenerateOutcome::BadValue:
        return 2;
    case glyphmill::GenerateOutcome::EmptyInput:
        return textMode ? 2 : 1;
    default:
        return 1;
    }
}

int runCommand(const glyphmill::cli::Options& options) {
    const std::filesystem::path folder = executableDirectory();
    const std::filesystem::path font = options.font.value_or(folder / glyphmill::kFontFileName);
    const glyphmill::GenerateResult result =
        save(generate(options, font), options,
             options.output.value_or(folder / glyphmill::kOutputFileName));
    printMessage(result.message);
    return exitStatus(result, options.text.has_value());
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    try {
        return runCommand(glyphmill::cli::parseOptions(support::readProgramArguments(argc, argv)));
    } catch (const support::Error& error) {
        printMessage(error.what());
        return 2;
    }
}
