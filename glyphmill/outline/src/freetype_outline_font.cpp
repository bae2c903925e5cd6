// Outline fonts natively: FreeType reads the file, unhinted and unscaled, so the points are the
// font's own units as GDI gives them on Windows at one em.
#include "glyphmill/outline_font.hpp"
#include "glyphmill/outline_font_file.hpp"

#include "support/error.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>

namespace glyphmill {
namespace {

// The em a font may have (OpenType 1.9, 'head' table: unitsPerEm 16 to 16384).
constexpr FT_UShort kMinUnitsPerEm = 16;
constexpr FT_UShort kMaxUnitsPerEm = 16384;

[[noreturn]] void refuse(const std::string& reason) {
    throw support::Error(support::ErrorKind::InvalidArgument, reason);
}

[[noreturn]] void refuseEngineError(FT_Error error) {
    refuse("字库数据无效（FreeType 错误 " + std::to_string(error) + "）");
}

OutlinePointKind kindOf(unsigned char tag) {
    switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON:
        return OutlinePointKind::OnCurve;
    case FT_CURVE_TAG_CUBIC:
        return OutlinePointKind::Cubic;
    default:
        return OutlinePointKind::Quadratic;
    }
}

class FreeTypeOutlineFont final : public OutlineFont {
  public:
    FreeTypeOutlineFont(std::vector<unsigned char> bytes, long index) : bytes_(std::move(bytes)) {
        if (const FT_Error error = FT_Init_FreeType(&library_)) {
            refuseEngineError(error);
        }
        try {
            open(index);
        } catch (...) {
            FT_Done_FreeType(library_);
            throw;
        }
    }
    ~FreeTypeOutlineFont() override { FT_Done_FreeType(library_); }
    FreeTypeOutlineFont(const FreeTypeOutlineFont&) = delete;
    FreeTypeOutlineFont& operator=(const FreeTypeOutlineFont&) = delete;

    double unitsPerEm() const override { return face_->units_per_EM; }

    std::optional<GlyphOutline> outlineOf(char32_t character) override {
        const FT_UInt glyph = FT_Get_Char_Index(face_, character);
        if (glyph == 0) {
            return std::nullopt;
        }
        const FT_Int32 flags =
            FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;
        if (const FT_Error error = FT_Load_Glyph(face_, glyph, flags)) {
            refuseEngineError(error);
        }
        const FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
            refuse("字形不是轮廓");
        }
        const FT_Outline& outline = slot->outline;
        if (static_cast<std::size_t>(outline.n_points) > kMaxOutlinePoints) {
            refuse("字形的轮廓点超过" + std::to_string(kMaxOutlinePoints) + "个");
        }
        GlyphOutline result;
        result.advance = static_cast<double>(slot->advance.x);
        int first = 0;
        for (int c = 0; c < outline.n_contours; ++c) {
            const int last = outline.contours[c];
            if (last < first || last >= outline.n_points) {
                refuse("字形的轮廓无效");
            }
            std::vector<OutlinePoint>& contour = result.contours.emplace_back();
            for (int p = first; p <= last; ++p) {
                contour.push_back({static_cast<double>(outline.points[p].x),
                                   static_cast<double>(outline.points[p].y),
                                   kindOf(static_cast<unsigned char>(outline.tags[p]))});
            }
            first = last + 1;
        }
        return result;
    }

  private:
    void open(long index) {
        const auto size = static_cast<FT_Long>(bytes_.size());
        FT_Face probe = nullptr;
        if (const FT_Error error = FT_New_Memory_Face(library_, bytes_.data(), size, -1, &probe)) {
            refuseEngineError(error);
        }
        const FT_Long faces = probe->num_faces;
        FT_Done_Face(probe);
        // Installed variable fonts name an instance in the upper bits, as FreeType counts them.
        if (index < 0 || (index & 0xFFFF) >= faces) {
            refuse("没有第" + std::to_string(index) + "号字体，文件中共有" + std::to_string(faces) +
                   "个（从0数起）");
        }
        if (const FT_Error error =
                FT_New_Memory_Face(library_, bytes_.data(), size, index, &face_)) {
            refuseEngineError(error);
        }
        if (!FT_IS_SCALABLE(face_) || face_->units_per_EM < kMinUnitsPerEm ||
            face_->units_per_EM > kMaxUnitsPerEm) {
            refuse("不是轮廓字库");
        }
        if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
            refuse("字库没有Unicode字符表");
        }
    }

    std::vector<unsigned char> bytes_; // FreeType reads the face from here as long as it lives
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

} // namespace

std::unique_ptr<OutlineFont> openOutlineFontData(std::vector<unsigned char> bytes, long index) {
    return std::make_unique<FreeTypeOutlineFont>(std::move(bytes), index);
}

} // namespace glyphmill
