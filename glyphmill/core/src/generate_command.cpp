#include "glyphmill/generate_command.hpp"

#include "glyphmill/glyph_strokes.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/text_layout.hpp"
#include "support/error.hpp"

namespace glyphmill {
namespace {

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
}

GenerateResult failWith(GlyphFailure failure) {
    switch (failure) {
    case GlyphFailure::NotFound:
        return failWith(GenerateOutcome::NotFound, messages::kCannotGenerate);
    case GlyphFailure::TooManyPoints:
        return failWith(GenerateOutcome::Failed, messages::tooManyPoints());
    case GlyphFailure::CoordinateOverflow:
        break;
    }
    return failWith(GenerateOutcome::Failed, messages::kCoordinateOverflow);
}

} // namespace

GenerateResult generateEngravingText(std::u32string_view typedText,
                                     const std::filesystem::path& fontFile,
                                     const EngravingSettings& settings) {
    if (typedText.empty()) {
        return failWith(GenerateOutcome::EmptyInput, messages::kEnterCharacter);
    }
    if (typedText.size() > 1) {
        return failWith(GenerateOutcome::TooManyCharacters, messages::kOnlyOneCharacter);
    }
    GlyphStrokes strokes;
    try {
        strokes = readGlyphStrokes(fontFile, typedText.front());
    } catch (const support::Error& error) {
        return failWith(GenerateOutcome::Failed, messages::fontFailure(fontFile, error));
    }
    if (const GlyphFailure* failure = std::get_if<GlyphFailure>(&strokes)) {
        return failWith(*failure);
    }
    const LineGlyph glyph = std::get<StrokeTable>(strokes);
    const LineLayout layout = layOutLine({&glyph, 1}, LineGeometry{});
    const auto* points = std::get_if<std::vector<EngravingPoint>>(&layout);
    if (points == nullptr) {
        return failWith(GlyphFailure::CoordinateOverflow);
    }
    return {GenerateOutcome::Written,
            messages::generated(),
            joinProgramLines(writeEngravingCode(*points, settings)),
            {}};
}

GenerateResult generateEngraving(std::u32string_view typedText,
                                 const std::filesystem::path& fontFile,
                                 const std::filesystem::path& outputFile) {
    return saveProgram(generateEngravingText(typedText, fontFile), outputFile);
}

} // namespace glyphmill
