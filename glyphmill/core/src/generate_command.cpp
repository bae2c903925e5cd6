#include "glyphmill/generate_command.hpp"

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "support/error.hpp"

#include <fstream>
#include <optional>
#include <system_error>

namespace glyphmill {
namespace {

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    GenerateResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}

// Input check, lookup, parse and G-code text; an outcome other than Written stops the command.
GenerateResult composeProgram(std::u32string_view typedText, const std::filesystem::path& fontFile,
                              EngravingState& state) {
    if (typedText.empty()) {
        return failWith(GenerateOutcome::EmptyInput, messages::kEnterCharacter);
    }
    if (typedText.size() > 1) {
        return failWith(GenerateOutcome::TooManyCharacters, messages::kOnlyOneCharacter);
    }
    state.nextPoint = 1;
    state.lineNumber = 1;
    try {
        findGlyphDefinition(fontFile, typedText.front(), state);
    } catch (const support::Error&) {
        return failWith(GenerateOutcome::Failed, messages::kFontUnreadable + pathText(fontFile));
    }
    if (state.definitionFound == 0) {
        return failWith(GenerateOutcome::NotFound, messages::kCannotGenerate);
    }
    std::optional<StrokeTable> table;
    try {
        table = parseStrokes(state.definitionText, state);
    } catch (const support::Error& error) {
        return failWith(GenerateOutcome::Failed,
                        error.kind() == support::ErrorKind::SubscriptOutOfRange
                            ? messages::kTooManyPoints
                            : messages::kCoordinateOverflow);
    }
    GenerateResult result;
    writeEngravingCode(*table, state, [&result](std::string_view line) {
        result.programText.append(line);
        result.programText.append("\r\n");
    });
    result.outcome = GenerateOutcome::Written;
    result.message = messages::kGenerated;
    return result;
}

// A read-only output is kept, even where renaming over it would succeed (an administrator's
// account, or Wine run as root).
bool isReadOnly(const std::filesystem::path& target) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    return !error && std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) ==
               std::filesystem::perms::none;
}

// Writes beside the target first and replaces it only when the whole program is on disk.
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

GenerateResult generateEngravingText(std::u32string_view typedText,
                                     const std::filesystem::path& fontFile, EngravingState& state) {
    return composeProgram(typedText, fontFile, state);
}

GenerateResult generateEngraving(std::u32string_view typedText,
                                 const std::filesystem::path& fontFile,
                                 const std::filesystem::path& outputFile, EngravingState& state) {
    GenerateResult result = composeProgram(typedText, fontFile, state);
    if (result.outcome == GenerateOutcome::Written &&
        !replaceFile(outputFile, result.programText)) {
        return failWith(GenerateOutcome::Failed,
                        messages::kOutputUnwritable + pathText(outputFile));
    }
    return result;
}

} // namespace glyphmill
