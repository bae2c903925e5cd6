// glyphmill-cli: the engraving command without a window. Standard output carries only G-code;
// every message, the completion message included, goes to standard error.
#include "cli_options.hpp"
#include "glyphmill/file_names.hpp"
#include "glyphmill/generate_command.hpp"
#include "glyphmill/line_command.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/outline_font_file.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/program_picture.hpp"
#include "layout_command.hpp"
#include "streamed_program.hpp"
#include "support/distinct_outputs.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/out_of_memory.hpp"
#include "support/program_arguments.hpp"

#include <cstdio>
#include <filesystem>
#include <new>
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

// Whole, also when the text holds a NUL (a character of the text named in a message).
void printMessage(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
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

// The program's name, the comment of a dialect's program number: the output file's name.
std::string nameProgram(const glyphmill::cli::Options& options) {
    if (isStandardOutput(options.output)) {
        return "STDOUT";
    }
    return options.output ? support::pathText(options.output->filename())
                          : std::string(glyphmill::kOutputFileName);
}

// The program's settings as the options give them, in the dialect asked for.
glyphmill::LineOptions lineOptions(const glyphmill::cli::Options& options,
                                   const std::string& programName) {
    glyphmill::LineOptions line = options.line;
    line.settings.dialect = &options.dialect;
    line.settings.programName = programName;
    return line;
}

// The text mode writes its program as it is made; a failure of the program's file or of the
// picture's ends it, with nothing put in place.
glyphmill::GenerateResult streamText(const glyphmill::cli::Options& options,
                                     const std::filesystem::path& font,
                                     const std::filesystem::path& output) {
    const std::string name = nameProgram(options);
    glyphmill::cli::StreamedProgram program(output, options.picture);
    glyphmill::GenerateResult result;
    try {
        result = glyphmill::streamLineText(*options.text, glyphmill::cli::textFonts(options, font),
                                           lineOptions(options, name), program);
        if (result.outcome == glyphmill::GenerateOutcome::Written) {
            program.commit();
        }
    } catch (const support::Error&) {
        return {glyphmill::GenerateOutcome::Failed,
                program.pictureRefused() ? glyphmill::messages::pictureUnwritable(*options.picture)
                                         : glyphmill::messages::outputUnwritable(output),
                {},
                {}};
    }
    if (result.outcome != glyphmill::GenerateOutcome::Written) {
        return result;
    }
    try {
        program.savePicture();
    } catch (const support::Error&) {
        return {glyphmill::GenerateOutcome::Failed,
                glyphmill::messages::pictureUnwritable(*options.picture),
                {},
                {}};
    }
    result.message = completionMessage(options);
    return result;
}

// Writes the window's one-character program and says so.
glyphmill::GenerateResult save(glyphmill::GenerateResult result,
                               const glyphmill::cli::Options& options,
                               const std::filesystem::path& output) {
    result = glyphmill::saveProgram(std::move(result), output);
    if (options.picture) {
        try {
            if (result.outcome == glyphmill::GenerateOutcome::Written) {
                support::writeWholeOutput(*options.picture,
                                          glyphmill::drawProgramSvg(result.points));
            }
        } catch (const support::Error&) {
            return {glyphmill::GenerateOutcome::Failed,
                    glyphmill::messages::pictureUnwritable(*options.picture),
                    {},
                    {}};
        }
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

// The window's one-character rule finds a character in the lines of an SHP font; an outline font
// has no such lines, so one character of it is engraved as a text of that character (which, for
// an SHP font, writes the same program).
glyphmill::cli::Options asTextOfOutlineFont(glyphmill::cli::Options options,
                                            const std::filesystem::path& font) {
    if (!options.text && options.character.size() == 1 &&
        glyphmill::detectFontFileKind(font) != glyphmill::FontFileKind::Shape) {
        options.text = options.character;
    }
    return options;
}

int runCommand(const glyphmill::cli::Options& given) {
    const std::filesystem::path folder = executableDirectory();
    const std::filesystem::path font = given.font.value_or(folder / glyphmill::kFontFileName);
    const glyphmill::cli::Options options = asTextOfOutlineFont(given, font);
    const std::filesystem::path output =
        options.output.value_or(folder / glyphmill::kOutputFileName);
    if (options.picture) {
        support::checkDistinctOutputs({{options.output ? "-o" : glyphmill::kOutputFileName, output},
                                       {"--svg", *options.picture}});
    }
    if (options.layout) {
        const glyphmill::GenerateResult result =
            glyphmill::cli::runLayoutCommand(options, folder, nameProgram(options));
        printMessage(result.message);
        return exitStatus(result, true);
    }
    const std::string name = nameProgram(options);
    const glyphmill::GenerateResult result =
        options.text ? streamText(options, font, output)
                     : save(glyphmill::generateEngravingText(options.character, font,
                                                             lineOptions(options, name).settings),
                            options, output);
    printMessage(result.message);
    return exitStatus(result, given.text.has_value());
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    try {
        const glyphmill::cli::Options options =
            glyphmill::cli::parseOptions(support::readProgramArguments(argc, argv));
        if (options.help) {
            support::writeStandardOutput(glyphmill::cli::composeUsage());
            return 0;
        }
        return runCommand(options);
    } catch (const support::Error& error) {
        printMessage(error.what());
        return 2;
    } catch (const std::bad_alloc&) {
        // Nothing was written: the program goes to its file only once it is whole.
        printMessage(support::describeOutOfMemory());
        return 1;
    }
}
