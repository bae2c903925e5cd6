// Outline fonts on Windows: GDI's own glyph outlines, unhinted, at a size of one em, so that one
// unit of the outline is one font unit, as FreeType gives them natively. Files are added for this
// process alone (AddFontMemResourceEx) and asked for by their family name; no font library ships.
#include "glyphmill/outline_font.hpp"
#include "glyphmill/sfnt_facts.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <windows.h>

#include <cstring>
#include <string>

namespace glyphmill {
namespace {

[[noreturn]] void refuse(const std::string& reason) {
    throw support::Error(support::ErrorKind::InvalidArgument, reason);
}

std::wstring wideOf(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

double unitsOf(const FIXED& value) {
    return static_cast<double>(value.value) + static_cast<double>(value.fract) / 65536.0;
}

// The table tag GetFontData takes: its four bytes in file order, read as a little-endian number.
constexpr DWORD kCffTag = 'C' | ('F' << 8) | ('F' << 16) | (' ' << 24);

// Wine's GDI gives CFF (cubic) outlines only as quadratic approximations, which would make a
// program other than the font's own; Windows gives them as they are.
constexpr const char* kWineCubicRefusal = "Wine的GDI只给出CFF轮廓的近似，不能用它雕刻";

bool runsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class GdiOutlineFont final : public OutlineFont {
  public:
    GdiOutlineFont(const std::wstring& family, std::vector<unsigned char> bytes)
        : bytes_(std::move(bytes)) {
        if (!bytes_.empty()) {
            DWORD faces = 0;
            memory_ = AddFontMemResourceEx(bytes_.data(), static_cast<DWORD>(bytes_.size()),
                                           nullptr, &faces);
            if (memory_ == nullptr) {
                refuse("GDI无法载入字库");
            }
        }
        dc_ = CreateCompatibleDC(nullptr);
        try {
            // First at any size, to learn the em; then at one em.
            select(family, 1000);
            OUTLINETEXTMETRICW metrics{};
            metrics.otmSize = sizeof(metrics);
            if (GetOutlineTextMetricsW(dc_, sizeof(metrics), &metrics) == 0 ||
                metrics.otmEMSquare == 0) {
                refuse("不是轮廓字库");
            }
            em_ = metrics.otmEMSquare;
            select(family, static_cast<LONG>(em_));
            cubic_ = GetFontData(dc_, kCffTag, 0, nullptr, 0) != GDI_ERROR;
            if (cubic_ && runsUnderWine()) {
                refuse(kWineCubicRefusal);
            }
        } catch (...) {
            release();
            throw;
        }
    }
    ~GdiOutlineFont() override { release(); }
    GdiOutlineFont(const GdiOutlineFont&) = delete;
    GdiOutlineFont& operator=(const GdiOutlineFont&) = delete;

    double unitsPerEm() const override { return em_; }

    std::optional<GlyphOutline> outlineOf(char32_t character) override {
        // GDI maps characters one UTF-16 unit at a time.
        if (character > 0xFFFF) {
            return std::nullopt;
        }
        const wchar_t unit = static_cast<wchar_t>(character);
        WORD glyph = 0;
        if (GetGlyphIndicesW(dc_, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
            glyph == 0xFFFF || glyph == 0) {
            return std::nullopt;
        }
        // Quadratic outlines as they are; cubic (CFF) ones through the Bézier form, which gives
        // them as they are too.
        const UINT format = GGO_GLYPH_INDEX | GGO_UNHINTED | (cubic_ ? GGO_BEZIER : GGO_NATIVE);
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        GLYPHMETRICS metrics{};
        const DWORD size = GetGlyphOutlineW(dc_, glyph, format, &metrics, 0, nullptr, &identity);
        if (size == GDI_ERROR) {
            refuse("GDI无法读取字形");
        }
        GlyphOutline outline;
        outline.advance = metrics.gmCellIncX;
        if (size == 0) {
            return outline;
        }
        std::vector<unsigned char> buffer(size);
        if (GetGlyphOutlineW(dc_, glyph, format, &metrics, size, buffer.data(), &identity) ==
            GDI_ERROR) {
            refuse("GDI无法读取字形");
        }
        readContours(buffer, outline);
        return outline;
    }

  private:
    void select(const std::wstring& family, LONG em) {
        LOGFONTW request{};
        request.lfHeight = -em;
        request.lfCharSet = DEFAULT_CHARSET;
        request.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        family.copy(request.lfFaceName, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&request);
        if (font == nullptr) {
            refuse("GDI无法载入字库");
        }
        HGDIOBJ old = SelectObject(dc_, font);
        if (font_ != nullptr) {
            DeleteObject(font_);
        } else {
            original_ = old;
        }
        font_ = font;
        // GDI offers a substitute for a family it does not have; a substitute is no answer. (An
        // installed family has been found by its name, in whichever language it was given.)
        wchar_t chosen[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, chosen);
        if (!bytes_.empty() && _wcsicmp(chosen, request.lfFaceName) != 0) {
            refuse("GDI无法载入字库");
        }
    }

    void readContours(const std::vector<unsigned char>& buffer, GlyphOutline& outline) const {
        std::size_t at = 0;
        std::size_t points = 0;
        while (at + sizeof(TTPOLYGONHEADER) <= buffer.size()) {
            TTPOLYGONHEADER header;
            std::memcpy(&header, buffer.data() + at, sizeof(header));
            if (header.cb < sizeof(header) || header.cb > buffer.size() - at) {
                refuse("字形的轮廓无效");
            }
            std::vector<OutlinePoint>& contour = outline.contours.emplace_back();
            contour.push_back({unitsOf(header.pfxStart.x), unitsOf(header.pfxStart.y),
                               OutlinePointKind::OnCurve});
            const std::size_t end = at + header.cb;
            std::size_t curve = at + sizeof(header);
            while (curve + offsetof(TTPOLYCURVE, apfx) <= end) {
                TTPOLYCURVE head;
                std::memcpy(&head, buffer.data() + curve, offsetof(TTPOLYCURVE, apfx));
                const std::size_t first = curve + offsetof(TTPOLYCURVE, apfx);
                if (head.cpfx > (end - first) / sizeof(POINTFX)) {
                    refuse("字形的轮廓无效");
                }
                for (WORD i = 0; i < head.cpfx; ++i) {
                    POINTFX point;
                    std::memcpy(&point, buffer.data() + first + i * sizeof(POINTFX), sizeof(point));
                    contour.push_back(
                        {unitsOf(point.x), unitsOf(point.y), kindOf(head.wType, i, head.cpfx)});
                }
                points += head.cpfx;
                if (points > kMaxOutlinePoints) {
                    refuse("字形的轮廓点超过" + std::to_string(kMaxOutlinePoints) + "个");
                }
                curve = first + head.cpfx * sizeof(POINTFX);
            }
            at = end;
        }
    }

    // A quadratic spline's points are controls but its last; a cubic's come as two controls and
    // an end.
    static OutlinePointKind kindOf(WORD type, WORD i, WORD count) {
        if (type == TT_PRIM_QSPLINE) {
            return i + 1 == count ? OutlinePointKind::OnCurve : OutlinePointKind::Quadratic;
        }
        if (type == TT_PRIM_CSPLINE) {
            return i % 3 == 2 ? OutlinePointKind::OnCurve : OutlinePointKind::Cubic;
        }
        return OutlinePointKind::OnCurve;
    }

    void release() {
        if (dc_ != nullptr) {
            if (font_ != nullptr) {
                SelectObject(dc_, original_);
                DeleteObject(font_);
            }
            DeleteDC(dc_);
        }
        if (memory_ != nullptr) {
            RemoveFontMemResourceEx(memory_);
        }
    }

    std::vector<unsigned char> bytes_; // the file's bytes, as long as GDI holds the font
    HANDLE memory_ = nullptr;
    HDC dc_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ original_ = nullptr;
    double em_ = 0;
    bool cubic_ = false;
};

int CALLBACK noteOutlineFamily(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type,
                               LPARAM found) {
    const auto* outline = reinterpret_cast<const NEWTEXTMETRICW*>(metrics);
    if ((type & TRUETYPE_FONTTYPE) != 0 || (outline->ntmFlags & NTM_PS_OPENTYPE) != 0) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

} // namespace

std::unique_ptr<OutlineFont> openOutlineFontData(std::vector<unsigned char> bytes, long index) {
    const std::optional<SfntFacts> facts = readSfntFacts(bytes, index);
    if (!facts) {
        refuse("没有第" + std::to_string(index) + "号字体，或字体没有名称");
    }
    if (facts->family.size() >= LF_FACESIZE) {
        refuse("字体名称太长，GDI不能载入");
    }
    return std::make_unique<GdiOutlineFont>(wideOf(facts->family), std::move(bytes));
}

std::unique_ptr<OutlineFont> openInstalledFamily(const std::string& family) {
    const std::u16string name = support::encodeUtf16(support::decodeUtf8(family));
    bool found = false;
    if (name.size() < LF_FACESIZE) {
        LOGFONTW request{};
        request.lfCharSet = DEFAULT_CHARSET;
        wideOf(name).copy(request.lfFaceName, LF_FACESIZE - 1);
        HDC dc = CreateCompatibleDC(nullptr);
        EnumFontFamiliesExW(dc, &request, noteOutlineFamily, reinterpret_cast<LPARAM>(&found), 0);
        DeleteDC(dc);
    }
    if (!found) {
        throw support::Error(support::ErrorKind::FileError, "no installed family " + family);
    }
    return std::make_unique<GdiOutlineFont>(wideOf(name), std::vector<unsigned char>{});
}

} // namespace glyphmill
