#include "glyphmill/program_file.hpp"

#include "glyphmill/messages.hpp"

#include <fstream>
#include <system_error>

namespace glyphmill {
namespace {

// A read-only output is kept, even where renaming over it would succeed (an administrator's
// account, or Wine run as root).
bool isReadOnly(const std::filesystem::path& target) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    return !error && std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
}

bool replaceFile(const std::filesystem::path& target, const std::string& content) {
    if (isReadOnly(target)) {
        return false;
    }
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

} // namespace

std::string joinProgramLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

GenerateResult saveProgram(GenerateResult result, const std::filesystem::path& outputFile) {
    if (result.outcome == GenerateOutcome::Written &&
        !replaceFile(outputFile, result.programText)) {
        return {GenerateOutcome::Failed, messages::outputUnwritable(outputFile), {}};
    }
    return result;
}

} // namespace glyphmill
