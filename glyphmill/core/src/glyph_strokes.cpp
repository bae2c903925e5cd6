#include "glyphmill/glyph_strokes.hpp"

#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/stroke_interpreter.hpp"

namespace glyphmill {

GlyphStrokes readGlyphStrokes(const std::filesystem::path& fontFile, char32_t character) {
    const std::optional<std::u32string> body = findGlyphDefinition(fontFile, character);
    if (!body) {
        return GlyphFailure::NotFound;
    }
    StrokeParse parse = parseStrokes(*body);
    if (const StrokeError* error = std::get_if<StrokeError>(&parse)) {
        return *error == StrokeError::TooManyPoints ? GlyphFailure::TooManyPoints
                                                    : GlyphFailure::CoordinateOverflow;
    }
    return std::get<StrokeTable>(std::move(parse));
}

} // namespace glyphmill
