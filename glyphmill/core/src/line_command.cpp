#include "glyphmill/line_command.hpp"

#include "glyphmill/font_header.hpp"
#include "glyphmill/glyph_strokes.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/text_layout.hpp"
#include "support/error.hpp"

#include <algorithm>
#include <vector>

namespace glyphmill {
namespace {

// A blank is not looked up: a font's comment lines would match it.
constexpr char32_t kBlank = U' ';

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}};
}

GenerateResult failWith(GlyphFailure failure, std::size_t index, char32_t character) {
    const std::size_t place = index + 1;
    switch (failure) {
    case GlyphFailure::NotFound:
        return failWith(GenerateOutcome::NotFound, messages::characterMissing(place, character));
    case GlyphFailure::TooManyPoints:
        return failWith(GenerateOutcome::Failed,
                        messages::characterTooManyPoints(place, character));
    case GlyphFailure::CoordinateOverflow:
        break;
    }
    return failWith(GenerateOutcome::Failed, messages::characterOverflow(place, character));
}

// Every character's points, in order; or the failure that stops the command.
std::optional<GenerateResult> readLineGlyphs(std::u32string_view text,
                                             const std::filesystem::path& fontFile,
                                             std::vector<LineGlyph>& glyphs) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == kBlank) {
            glyphs.emplace_back();
            continue;
        }
        GlyphStrokes strokes = readGlyphStrokes(fontFile, text[k]);
        if (const GlyphFailure* failure = std::get_if<GlyphFailure>(&strokes)) {
            return failWith(*failure, k, text[k]);
        }
        glyphs.emplace_back(std::get<StrokeTable>(std::move(strokes)));
    }
    return std::nullopt;
}

} // namespace

GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options) {
    if (text.empty()) {
        return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
    }
    LineGeometry geometry{0, options.height, options.spacing};
    std::vector<LineGlyph> glyphs;
    try {
        if (options.height || std::ranges::find(text, kBlank) != text.end()) {
            const std::optional<double> characterHeight = readCharacterHeight(fontFile);
            if (!characterHeight) {
                return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(fontFile));
            }
            geometry.characterHeight = *characterHeight;
        }
        if (std::optional<GenerateResult> failure = readLineGlyphs(text, fontFile, glyphs)) {
            return *std::move(failure);
        }
    } catch (const support::Error&) {
        return failWith(GenerateOutcome::Failed, messages::fontUnreadable(fontFile));
    }
    const LineLayout layout = layOutLine(glyphs, geometry);
    if (const auto* overflow = std::get_if<CoordinateOverflowAt>(&layout)) {
        return failWith(GlyphFailure::CoordinateOverflow, overflow->index, text[overflow->index]);
    }
    return {GenerateOutcome::Written, messages::generated(),
            joinProgramLines(writeEngravingCode(std::get<std::vector<EngravingPoint>>(layout),
                                                options.settings))};
}

} // namespace glyphmill
