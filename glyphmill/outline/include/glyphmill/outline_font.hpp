#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill {

// A point of a glyph's outline as the font engine gives it, in font units: on the curve, or the
// control point of a quadratic (TrueType) or cubic (CFF) curve. Consecutive quadratic control
// points have the on-curve point halfway between them, as TrueType leaves it implied.
enum class OutlinePointKind : std::uint8_t { OnCurve, Quadratic, Cubic };
struct OutlinePoint {
    double x = 0;
    double y = 0;
    OutlinePointKind kind = OutlinePointKind::OnCurve;
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// One character of an outline font: its closed contours and its horizontal advance, font units,
// the origin at the left end of the baseline.
struct GlyphOutline {
    std::vector<std::vector<OutlinePoint>> contours;
    double advance = 0;
};

// A glyph of more points than this is refused, whatever font it comes from.
inline constexpr std::size_t kMaxOutlinePoints = 100000;
// Outline font files are refused above these sizes, before they are read: a single font, and a
// collection of fonts in one file.
inline constexpr std::uintmax_t kMaxOutlineFontBytes = 64u * 1024 * 1024;
inline constexpr std::uintmax_t kMaxOutlineCollectionBytes = 256u * 1024 * 1024;

// An outline font as the platform's font engine reads it: FreeType natively, GDI on Windows.
// Both give the points unhinted and unscaled, so both engines give a program the same points.
class OutlineFont {
  public:
    virtual ~OutlineFont() = default;
    // The em in font units: what --height scales.
    virtual double unitsPerEm() const = 0;
    // The character's outline; nothing when the font has no glyph for it. A glyph the engine
    // cannot read, or of more than kMaxOutlinePoints points, fails with an invalid-argument error
    // that says why (UTF-8).
    virtual std::optional<GlyphOutline> outlineOf(char32_t character) = 0;
};

// Opens face `index` of a TrueType or OpenType font file or collection. A file the engine cannot
// read (damaged, truncated, no such face, too large) fails with an invalid-argument error whose
// message says why (UTF-8); a file that cannot be opened at all fails with a file error.
std::unique_ptr<OutlineFont> openOutlineFontFile(const std::filesystem::path& file, long index);

// The same for the bytes of a font file (already within the size limits).
std::unique_ptr<OutlineFont> openOutlineFontData(std::vector<unsigned char> bytes, long index);

// Opens the installed family of that name (UTF-8), its regular face where it has one. A family
// that is not installed fails with a file error; no other family stands in for it.
std::unique_ptr<OutlineFont> openInstalledFamily(const std::string& family);

} // namespace glyphmill
