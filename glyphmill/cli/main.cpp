// glyphmill-cli: the engraving command without a window. Standard output carries only G-code;
// every message, the completion message included, goes to standard error.
#include "cli_options.hpp"
#include "glyphmill/file_names.hpp"
#include "glyphmill/generate_command.hpp"
#include "glyphmill/line_command.hpp"
#include "glyphmill/program_file.hpp"
#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which they build on
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "winkit/program_folder.hpp"
#endif

namespace {

#ifdef _WIN32
std::vector<std::string> readArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument(wide[i]);
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, argument.data(), static_cast<int>(argument.size()),
                                nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argument.data(), static_cast<int>(argument.size()),
                            utf8.data(), size, nullptr, nullptr);
        arguments.push_back(std::move(utf8));
    }
    LocalFree(wide);
    return arguments;
}

std::filesystem::path executableDirectory() {
    return winkit::findProgramFolder();
}

void useBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
std::vector<std::string> readArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

std::filesystem::path executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void useBinaryOutput() {}
#endif

void printMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

int runCommand(const glyphmill::cli::Options& options) {
    const std::filesystem::path folder = executableDirectory();
    const std::filesystem::path font = options.font.value_or(folder / glyphmill::kFontFileName);
    glyphmill::GenerateResult result =
        options.text ? glyphmill::generateLineText(*options.text, font, options.line)
                     : glyphmill::generateEngravingText(options.character, font);
    result = glyphmill::saveProgram(std::move(result),
                                    options.output.value_or(folder / glyphmill::kOutputFileName));
    printMessage(result.message);
    return result.outcome == glyphmill::GenerateOutcome::Written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    try {
        return runCommand(glyphmill::cli::parseOptions(readArguments(argc, argv)));
    } catch (const support::Error& error) {
        printMessage(error.what());
        return 2;
    }
}
