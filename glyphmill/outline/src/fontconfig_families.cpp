// Installed families natively: fontconfig lists the fonts of exactly that family name (listing,
// unlike matching, never offers a substitute), and FreeType opens the one chosen.
#include "glyphmill/outline_font.hpp"

#include "support/error.hpp"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <tuple>

namespace glyphmill {
namespace {

struct InstalledFace {
    std::string file;
    int index = 0;
    // How far the face is from the family's regular one: upright, normal weight and width.
    std::tuple<int, int, int> distance;
};

struct FcDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

int integerOf(FcPattern* font, const char* object, int absent) {
    int value = absent;
    FcPatternGetInteger(font, object, 0, &value);
    return value;
}

bool isOutlineFormat(FcPattern* font) {
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return false;
    }
    const std::string_view name(reinterpret_cast<const char*>(format));
    return name == "TrueType" || name == "CFF";
}

std::optional<InstalledFace> findRegularFace(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<FcPattern, FcDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    const std::unique_ptr<FcObjectSet, FcDeleter> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr));
    const std::unique_ptr<FcFontSet, FcDeleter> fonts(
        FcFontList(config, pattern.get(), objects.get()));
    std::optional<InstalledFace> best;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!isOutlineFormat(font) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        InstalledFace face{
            reinterpret_cast<const char*>(file),
            integerOf(font, FC_INDEX, 0),
            {integerOf(font, FC_SLANT, FC_SLANT_ROMAN),
             std::abs(integerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR),
             std::abs(integerOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL)}};
        // Ties go to the file and face that sort first, so every run picks the same.
        if (!best || std::tie(face.distance, face.file, face.index) <
                         std::tie(best->distance, best->file, best->index)) {
            best = std::move(face);
        }
    }
    FcConfigDestroy(config);
    return best;
}

} // namespace

std::unique_ptr<OutlineFont> openInstalledFamily(const std::string& family) {
    const std::optional<InstalledFace> face = findRegularFace(family);
    if (!face) {
        throw support::Error(support::ErrorKind::FileError, "no installed family " + family);
    }
    return openOutlineFontFile(std::filesystem::path(face->file), face->index);
}

} // namespace glyphmill
