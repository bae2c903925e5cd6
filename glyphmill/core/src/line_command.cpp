#include "glyphmill/line_command.hpp"

#include "glyphmill/glyph_source.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/text_glyphs.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace glyphmill {
namespace {

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
}

bool allPointsCoincide(const std::vector<EngravingPoint>& points) {
    return points.size() > 1 && std::ranges::all_of(points, [&](const EngravingPoint& p) {
               return p.x == points.front().x && p.y == points.front().y;
           });
}

using SourceOpener = std::function<std::unique_ptr<GlyphSource>(std::u32string_view)>;

GenerateResult engraveText(std::u32string_view text, const LineOptions& options,
                           const SourceOpener& openSource, const std::filesystem::path& fontFile) {
    const std::u32string wanted = wantedCharacters(text);
    if (wanted.empty()) {
        return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
    }
    std::unique_ptr<GlyphSource> source;
    try {
        source = openSource(wanted);
    } catch (const support::Error& error) {
        return failWith(GenerateOutcome::Failed, messages::fontFailure(fontFile, error));
    }
    TextGlyphs glyphs = readTextGlyphs(text, *source);
    if (auto* failure = std::get_if<TextGlyphFailure>(&glyphs)) {
        return failWith(failure->outcome, std::move(failure->message));
    }
    const auto& items = std::get<std::vector<TextItem>>(glyphs);
    // The line numbers are 32-bit: a text whose program would need more lines is refused before
    // anything is laid out.
    const std::uint64_t lines = countTextLines(items);
    if (lines >= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return failWith(GenerateOutcome::BadValue, messages::textTooLong(lines));
    }
    BlockGeometry geometry = options;
    geometry.characterHeight = 0;
    if (needsCharacterHeight(text, options)) {
        if (!source->characterHeight()) {
            return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(fontFile));
        }
        geometry.characterHeight = *source->characterHeight();
    }
    PlacedText placed = placeText(items, geometry);
    const PlaneTransform plane =
        PlaneTransform::turn(options.rotate)
            .after(options.mirror ? PlaneTransform::mirrorLeftRight() : PlaneTransform{});
    for (PlacedPath& glyph : placed.glyphs) {
        glyph.placement.plane = plane;
    }
    const LineLayout layout = placePaths(placed.glyphs);
    if (const auto* overflow = std::get_if<CoordinateOverflowAt>(&layout)) {
        return failWith(GenerateOutcome::Failed,
                        messages::characterOverflow(overflow->index + 1, text[overflow->index]));
    }
    const auto& points = std::get<std::vector<EngravingPoint>>(layout);
    if (options.height && allPointsCoincide(points)) {
        return failWith(GenerateOutcome::BadValue, messages::heightCollapses());
    }
    EngravingSettings settings = options.settings;
    settings.millimetres = options.height.has_value();
    const std::vector<std::string> program = writeEngravingCode(points, settings);
    if (!fitLineLimit(program, *settings.dialect)) {
        return failWith(GenerateOutcome::BadValue, messages::kBadParameters);
    }
    return {GenerateOutcome::Written, messages::generated(), joinProgramLines(program), points};
}

} // namespace

GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options) {
    return engraveText(
        text, options,
        [&](std::u32string_view wanted) { return openGlyphSource(fontFile, wanted); }, fontFile);
}

GenerateResult generateLineText(std::u32string_view text, std::istream& font,
                                const LineOptions& options) {
    return engraveText(text, options,
                       [&](std::u32string_view wanted) { return openGlyphSource(font, wanted); },
                       {});
}

} // namespace glyphmill
