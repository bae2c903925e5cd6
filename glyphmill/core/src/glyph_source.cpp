#include "glyphmill/glyph_source.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/outline_font_file.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_block.hpp"
#include "glyphmill/text_font.hpp"

#include "support/error.hpp"
#include "support/program_arguments.hpp"

#include <map>

namespace glyphmill {
namespace {

constexpr char32_t kBlank = U' ';
constexpr char32_t kIdeographicBlank = U'\u3000';

class ShapeGlyphSource final : public GlyphSource {
  public:
    explicit ShapeGlyphSource(TextFont font) : font_(std::move(font)) {}

    std::optional<double> characterHeight() const override { return font_.characterHeight; }

    GlyphFound findGlyph(char32_t character) override {
        // Blanks are not looked up (the font's comment lines would match them): the font has them.
        if (character == kBlank || character == kIdeographicBlank) {
            return BlankByHeight{};
        }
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
            const GlyphShape& shape =
                shapes_.emplace(character, shapeFromStrokes(std::get<StrokeTable>(parse)))
                    .first->second;
            found = engravesSomething(shape) ? GlyphFound{&shape} : GlyphFound{GlyphEmpty{}};
        }
        glyphs_.emplace(character, found);
        return found;
    }

  private:
    TextFont font_;
    std::map<char32_t, GlyphShape> shapes_;
    std::map<char32_t, GlyphFound> glyphs_;
};

// The fonts of a text, each asked in turn until one has the character; a fallback's glyphs are
// scaled into the first font's units.
class FallbackGlyphSource final : public GlyphSource {
  public:
    struct Font {
        std::unique_ptr<GlyphSource> source;
        double scale = 1; // the first font's units per unit of this one
    };
    explicit FallbackGlyphSource(std::vector<Font> fonts) : fonts_(std::move(fonts)) {}

    std::optional<double> characterHeight() const override {
        return fonts_.front().source->characterHeight();
    }

    void setProgramScale(double programUnitsPerFontUnit) override {
        for (Font& font : fonts_) {
            font.source->setProgramScale(programUnitsPerFontUnit * font.scale);
        }
    }

    GlyphFound findGlyph(char32_t character) override {
        if (const auto scaled = scaled_.find(character); scaled != scaled_.end()) {
            return &scaled->second;
        }
        for (Font& font : fonts_) {
            GlyphFound found = font.source->findGlyph(character);
            const auto* failure = std::get_if<GlyphFailure>(&found);
            if (failure != nullptr && *failure == GlyphFailure::NotFound) {
                continue;
            }
            const auto* shape = std::get_if<const GlyphShape*>(&found);
            if (shape == nullptr || font.scale == 1.0) {
                return found;
            }
            return &scaled_.emplace(character, scaleShape(**shape, font.scale)).first->second;
        }
        return GlyphFailure::NotFound;
    }

  private:
    std::vector<Font> fonts_;
    std::map<char32_t, GlyphShape> scaled_;
};

std::unique_ptr<GlyphSource> openFont(const FontChoice& choice, std::u32string_view wanted,
                                      double tolerance) {
    if (choice.family) {
        return openOutlineGlyphSource(openInstalledFamily(*choice.family), fontName(choice),
                                      tolerance);
    }
    if (detectFontFileKind(choice.file) == FontFileKind::Shape) {
        return openGlyphSource(choice.file, wanted);
    }
    return openOutlineGlyphSource(openOutlineFontFile(choice.file, choice.index), choice.file,
                                  tolerance);
}

} // namespace

std::unique_ptr<GlyphSource> openGlyphSource(const std::filesystem::path& fontFile,
                                             std::u32string_view wanted) {
    return std::make_unique<ShapeGlyphSource>(readTextFont(fontFile, wanted));
}

std::unique_ptr<GlyphSource> openGlyphSource(std::istream& font, std::u32string_view wanted) {
    return std::make_unique<ShapeGlyphSource>(readTextFont(font, wanted));
}

std::filesystem::path fontName(const FontChoice& font) {
    return font.family ? support::pathFromUtf8(*font.family) : font.file;
}

OpenedFonts openFontSources(std::span<const FontChoice> fonts, std::u32string_view wanted,
                            double tolerance) {
    std::vector<FallbackGlyphSource::Font> opened;
    for (const FontChoice& choice : fonts) {
        try {
            opened.push_back({openFont(choice, wanted, tolerance)});
        } catch (const support::Error& error) {
            if (choice.family && error.kind() == support::ErrorKind::FileError) {
                return FontOpenFailure{messages::familyMissing(*choice.family)};
            }
            return FontOpenFailure{messages::fontFailure(fontName(choice), error)};
        }
    }
    if (opened.size() == 1) {
        return std::move(opened.front().source);
    }
    for (std::size_t k = 0; k < opened.size(); ++k) {
        if (!opened[k].source->characterHeight()) {
            return FontOpenFailure{messages::noCharacterHeight(fontName(fonts[k]))};
        }
        opened[k].scale =
            *opened.front().source->characterHeight() / *opened[k].source->characterHeight();
    }
    return std::make_unique<FallbackGlyphSource>(std::move(opened));
}

} // namespace glyphmill
