#include "glyphmill/program_file.hpp"

#include "glyphmill/messages.hpp"
#include "support/error.hpp"
#include "support/file_replacement.hpp"

namespace glyphmill {

std::string joinProgramLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

GenerateResult saveProgram(GenerateResult result, const std::filesystem::path& outputFile) {
    if (result.outcome != GenerateOutcome::Written) {
        return result;
    }
    try {
        const auto out = support::openOutput(outputFile, result.programText.size());
        out->write(result.programText);
        out->commit();
    } catch (const support::Error&) {
        return {GenerateOutcome::Failed, messages::outputUnwritable(outputFile), {}, {}};
    }
    return result;
}

} // namespace glyphmill
