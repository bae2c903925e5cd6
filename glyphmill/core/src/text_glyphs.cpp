#include "glyphmill/text_glyphs.hpp"

#include "glyphmill/messages.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace glyphmill {
namespace {

constexpr char32_t kLineBreak = U'\n';
constexpr char32_t kBlank = U' ';
constexpr char32_t kIdeographicBlank = U'\u3000';

bool isBlank(char32_t c) {
    return c == kBlank || c == kIdeographicBlank;
}

TextGlyphFailure failureOf(GlyphFailure failure, std::size_t index, char32_t character) {
    const std::size_t place = index + 1;
    switch (failure) {
    case GlyphFailure::NotFound:
        return {GenerateOutcome::NotFound, messages::characterMissing(place, character)};
    case GlyphFailure::TooManyPoints:
        return {GenerateOutcome::Failed, messages::characterTooManyPoints(place, character)};
    case GlyphFailure::CoordinateOverflow:
        break;
    }
    return {GenerateOutcome::Failed, messages::characterOverflow(place, character)};
}

} // namespace

std::u32string wantedCharacters(std::u32string_view text) {
    std::unordered_set<char32_t> distinct;
    for (const char32_t c : text) {
        if (c != kLineBreak && !isBlank(c)) {
            distinct.insert(c);
        }
    }
    std::u32string wanted(distinct.begin(), distinct.end());
    std::ranges::sort(wanted);
    return wanted;
}

TextGlyphs readTextGlyphs(std::u32string_view text, GlyphSource& source) {
    std::vector<TextItem> items;
    items.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char32_t c = text[k];
        if (c == kLineBreak) {
            items.push_back({TextLineBreak{}, k});
            continue;
        }
        if (isBlank(c)) {
            items.push_back({c == kBlank ? TextBlank::Half : TextBlank::Whole, k});
            continue;
        }
        const GlyphFound found = source.findGlyph(c);
        if (const GlyphFailure* failure = std::get_if<GlyphFailure>(&found)) {
            return failureOf(*failure, k, c);
        }
        const GlyphOutline* glyph = std::get<const GlyphOutline*>(found);
        if (!engravesSomething(*glyph)) {
            return TextGlyphFailure{GenerateOutcome::NotFound, messages::characterEmpty(k + 1, c)};
        }
        items.push_back({TextGlyph{glyph}, k});
    }
    return items;
}

bool needsCharacterHeight(std::u32string_view text, const BlockGeometry& geometry) {
    return geometry.height || geometry.vertical || geometry.top ||
           std::ranges::any_of(text, [](char32_t c) { return c == kLineBreak || isBlank(c); });
}

std::uint64_t countTextLines(std::span<const TextItem> items) {
    std::map<const GlyphOutline*, ShapeLines> shapeLines;
    ProgramLineCounter counter;
    for (const TextItem& item : items) {
        if (const auto* glyph = std::get_if<TextGlyph>(&item.what)) {
            auto known = shapeLines.find(glyph->shape);
            if (known == shapeLines.end()) {
                known = shapeLines.emplace(glyph->shape, countShapeLines(*glyph->shape)).first;
            }
            counter.add(known->second);
        }
    }
    return counter.lines();
}

} // namespace glyphmill
