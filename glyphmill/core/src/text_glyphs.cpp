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

TextGlyphFailure failureOf(GlyphFailure failure, std::size_t place, char32_t character) {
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

// Why the character at `index` cannot be engraved, named with its place.
struct FailureOf {
    std::size_t place;
    char32_t character;
    TextGlyphFailure operator()(GlyphFailure failure) const {
        return failureOf(failure, place, character);
    }
    TextGlyphFailure operator()(GlyphEmpty) const {
        return {GenerateOutcome::NotFound, messages::characterEmpty(place, character)};
    }
    TextGlyphFailure operator()(GlyphTooFine) const {
        return {GenerateOutcome::Failed,
                messages::characterTooFine(place, character, kMaxOutlinePoints)};
    }
    TextGlyphFailure operator()(const GlyphFontFault& fault) const {
        return {GenerateOutcome::Failed, fault.message};
    }
    TextGlyphFailure operator()(const GlyphShape*) const { return {}; }
    TextGlyphFailure operator()(BlankByHeight) const { return {}; }
};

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
        const GlyphFound found = source.findGlyph(c);
        if (const auto* glyph = std::get_if<const GlyphShape*>(&found)) {
            items.push_back({TextGlyph{*glyph}, k});
            continue;
        }
        // A blank that a font has no glyph for advances by its share of the character height.
        const auto* failure = std::get_if<GlyphFailure>(&found);
        if (isBlank(c) && (std::holds_alternative<BlankByHeight>(found) ||
                           (failure != nullptr && *failure == GlyphFailure::NotFound))) {
            items.push_back({c == kBlank ? TextBlank::Half : TextBlank::Whole, k});
            continue;
        }
        return std::visit(FailureOf{k + 1, c}, found);
    }
    return items;
}

bool needsCharacterHeight(std::u32string_view text, const BlockGeometry& geometry) {
    return geometry.height || geometry.vertical || geometry.top ||
           std::ranges::any_of(text, [](char32_t c) { return c == kLineBreak || isBlank(c); });
}

std::uint64_t countTextLines(std::span<const TextItem> items) {
    std::map<const GlyphShape*, ShapeLines> shapeLines;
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
