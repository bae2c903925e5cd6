#include "glyphmill/glyph_source.hpp"

#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_font.hpp"

namespace glyphmill {
namespace {

class ShapeGlyphSource final : public GlyphSource {
  public:
    explicit ShapeGlyphSource(TextFont font) : font_(std::move(font)) {}

    std::optional<double> characterHeight() const override { return font_.characterHeight; }

    GlyphFound findGlyph(char32_t character) override {
        if (const auto known = glyphs_.find(character); known != glyphs_.end()) {
            return known->second;
        }
        const auto body = font_.bodies.find(character);
        if (body == font_.bodies.end()) {
            return GlyphFailure::NotFound;
        }
        const StrokeParse parse = parseStrokes(body->second);
        GlyphFound found = GlyphFailure::CoordinateOverflow;
        if (const StrokeError* error = std::get_if<StrokeError>(&parse)) {
            if (*error == StrokeError::TooManyPoints) {
                found = GlyphFailure::TooManyPoints;
            }
        } else {
            found = &outlines_.emplace(character, outlineOfStrokes(std::get<StrokeTable>(parse)))
                         .first->second;
        }
        glyphs_.emplace(character, found);
        return found;
    }

  private:
    TextFont font_;
    std::map<char32_t, GlyphOutline> outlines_;
    std::map<char32_t, GlyphFound> glyphs_;
};

} // namespace

std::unique_ptr<GlyphSource> openGlyphSource(const std::filesystem::path& fontFile,
                                             std::u32string_view wanted) {
    return std::make_unique<ShapeGlyphSource>(readTextFont(fontFile, wanted));
}

std::unique_ptr<GlyphSource> openGlyphSource(std::istream& font, std::u32string_view wanted) {
    return std::make_unique<ShapeGlyphSource>(readTextFont(font, wanted));
}

} // namespace glyphmill
