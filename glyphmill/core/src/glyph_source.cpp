#include "glyphmill/glyph_source.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/outline_font_file.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_block.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/program_arguments.hpp"

namespace glyphmill {
namespace {

constexpr char32_t kBlank = U' ';
constexpr char32_t kIdeographicBlank = U'\u3000';

std::optional<double> heightOf(FontList::Entry& entry) {
    if (const auto* shape = std::get_if<FontList::Shape>(&entry.font)) {
        return shape->font.characterHeight;
    }
    return std::get<FontList::Outline>(entry.font).font->unitsPerEm();
}

FontList::Entry openFont(const FontChoice& choice, std::u32string_view wanted) {
    if (choice.family) {
        return {FontList::Outline{openInstalledFamily(*choice.family)},
                support::pathFromUtf8(*choice.family)};
    }
    if (detectFontFileKind(choice.file) == FontFileKind::Shape) {
        return {FontList::Shape{readTextFont(choice.file, wanted)}, choice.file};
    }
    return {FontList::Outline{openOutlineFontFile(choice.file, choice.index)}, choice.file};
}

} // namespace

std::variant<FontList, FontOpenFailure> openFonts(std::span<const FontChoice> fonts,
                                                  std::u32string_view wanted) {
    FontList list;
    for (const FontChoice& choice : fonts) {
        try {
            list.add(openFont(choice, wanted));
        } catch (const support::Error& error) {
            if (choice.family && error.kind() == support::ErrorKind::FileError) {
                return FontOpenFailure{messages::familyMissing(*choice.family)};
            }
            const std::filesystem::path name =
                choice.family ? support::pathFromUtf8(*choice.family) : choice.file;
            return FontOpenFailure{messages::fontFailure(name, error)};
        }
    }
    return list;
}

GlyphSource::GlyphSource(FontList& fonts, double programScale, double tolerance)
    : fonts_(fonts), textUnits_(characterHeightOf(fonts).value_or(1)), programScale_(programScale),
      tolerance_(tolerance) {}

std::optional<double> GlyphSource::characterHeightOf(FontList& fonts) {
    return fonts.entries().empty() ? std::nullopt : heightOf(fonts.entries().front());
}

std::optional<std::filesystem::path> GlyphSource::fontWithoutHeight(FontList& fonts) {
    if (fonts.entries().size() < 2) {
        return std::nullopt;
    }
    for (FontList::Entry& entry : fonts.entries()) {
        if (!heightOf(entry)) {
            return entry.name;
        }
    }
    return std::nullopt;
}

std::variant<SourcedGlyph, SourceFailure> GlyphSource::glyphOf(char32_t character,
                                                               std::size_t index) {
    if (const auto made = made_.find(character); made != made_.end()) {
        return made->second;
    }
    bool first = true;
    for (FontList::Entry& entry : fonts_.entries()) {
        // A fallback font's units are scaled so that its height or em is the text's.
        const double scale = first ? 1.0 : textUnits_ / *heightOf(entry);
        first = false;
        Found found;
        if (const auto* shape = std::get_if<FontList::Shape>(&entry.font)) {
            found = fromShapeFont(shape->font, scale, character, index);
        } else {
            found = fromOutlineFont(entry, scale, character, index);
        }
        if (found) {
            if (const auto* glyph = std::get_if<SourcedGlyph>(&*found)) {
                made_.emplace(character, *glyph);
            }
            return *std::move(found);
        }
    }
    return SourceFailure{GenerateOutcome::NotFound,
                         messages::characterMissing(index + 1, character)};
}

GlyphSource::Found GlyphSource::fromShapeFont(const TextFont& font, double scale, char32_t c,
                                              std::size_t index) {
    // Blanks are not looked up in an SHP font (its comment lines would match them): it has them.
    if (c == kBlank || c == kIdeographicBlank) {
        return SourcedGlyph{ShapeBlank{c == kIdeographicBlank}};
    }
    const auto body = font.bodies.find(c);
    if (body == font.bodies.end()) {
        return std::nullopt;
    }
    StrokeParse parse = parseStrokes(body->second);
    if (const StrokeError* error = std::get_if<StrokeError>(&parse)) {
        return SourceFailure{GenerateOutcome::Failed,
                             *error == StrokeError::TooManyPoints
                                 ? messages::characterTooManyPoints(index + 1, c)
                                 : messages::characterOverflow(index + 1, c)};
    }
    const StrokeTable& strokes = std::get<StrokeTable>(parse);
    if (!engravesSomething(strokes)) {
        return SourceFailure{GenerateOutcome::NotFound, messages::characterEmpty(index + 1, c)};
    }
    if (scale == 1.0) {
        return SourcedGlyph{&strokes_.insert_or_assign(c, strokes).first->second};
    }
    return SourcedGlyph{
        &shapes_.insert_or_assign(c, shapeFromStrokes(strokes, scale)).first->second};
}

GlyphSource::Found GlyphSource::fromOutlineFont(FontList::Entry& entry, double scale, char32_t c,
                                                std::size_t index) {
    OutlineFont& font = *std::get<FontList::Outline>(entry.font).font;
    // The tolerance holds at the program's scale, so in this font's units it grows as they shrink.
    const double tolerance = tolerance_ / (programScale_ * scale);
    try {
        const std::optional<GlyphOutline> outline = font.outlineOf(c);
        if (!outline) {
            return std::nullopt;
        }
        if (countFlatPoints(*outline, tolerance, kMaxOutlinePoints) > kMaxOutlinePoints) {
            return SourceFailure{GenerateOutcome::Failed,
                                 messages::characterTooFine(index + 1, c, kMaxOutlinePoints)};
        }
        const std::vector<FlatPath> paths = flattenOutline(*outline, tolerance);
        return SourcedGlyph{
            &shapes_.insert_or_assign(c, shapeFromPaths(paths, outline->advance, scale))
                 .first->second};
    } catch (const support::Error& error) {
        return SourceFailure{GenerateOutcome::Failed, messages::fontFailure(entry.name, error)};
    }
}

} // namespace glyphmill
