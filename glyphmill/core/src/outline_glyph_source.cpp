#include "glyphmill/glyph_source.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/outline_flattening.hpp"

#include "support/error.hpp"

#include <map>

namespace glyphmill {
namespace {

class OutlineGlyphSource final : public GlyphSource {
  public:
    OutlineGlyphSource(std::unique_ptr<OutlineFont> font, std::filesystem::path name,
                       double tolerance)
        : font_(std::move(font)), name_(std::move(name)), tolerance_(tolerance) {}

    std::optional<double> characterHeight() const override { return font_->unitsPerEm(); }

    void setProgramScale(double programUnitsPerFontUnit) override {
        programScale_ = programUnitsPerFontUnit;
    }

    GlyphFound findGlyph(char32_t character) override {
        if (const auto known = glyphs_.find(character); known != glyphs_.end()) {
            return known->second;
        }
        GlyphFound found = flatten(character);
        glyphs_.emplace(character, found);
        return found;
    }

  private:
    GlyphFound flatten(char32_t character) {
        // The tolerance holds at the program's scale, so in font units it grows as they shrink.
        const double tolerance = tolerance_ / programScale_;
        try {
            const std::optional<GlyphOutline> outline = font_->outlineOf(character);
            if (!outline) {
                return GlyphFailure::NotFound;
            }
            if (countFlatPoints(*outline, tolerance, kMaxOutlinePoints) > kMaxOutlinePoints) {
                return GlyphTooFine{};
            }
            const std::vector<FlatPath> paths = flattenOutline(*outline, tolerance);
            return &shapes_.emplace(character, shapeFromPaths(paths, outline->advance))
                        .first->second;
        } catch (const support::Error& error) {
            return GlyphFontFault{messages::fontFailure(name_, error)};
        }
    }

    std::unique_ptr<OutlineFont> font_;
    std::filesystem::path name_;
    double tolerance_;
    double programScale_ = 1;
    std::map<char32_t, GlyphShape> shapes_;
    std::map<char32_t, GlyphFound> glyphs_;
};

} // namespace

std::unique_ptr<GlyphSource> openOutlineGlyphSource(std::unique_ptr<OutlineFont> font,
                                                    std::filesystem::path name, double tolerance) {
    return std::make_unique<OutlineGlyphSource>(std::move(font), std::move(name), tolerance);
}

} // namespace glyphmill
