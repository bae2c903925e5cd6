// Table layouts after OpenType 1.9: the table directory and 'ttcf' header ("Organization of an
// OpenType Font"), 'head', 'hhea', 'maxp' (version 1.0), 'hmtx', 'loca' (long offsets), 'glyf'
// (simple glyphs, coordinates as 16-bit deltas) and 'cmap' (format 4, platform 3 encoding 1).
#include "truetype_maker.hpp"

#include <algorithm>
#include <utility>

namespace truetype {
namespace {

class Bytes {
  public:
    void u8(unsigned value) { text_.push_back(static_cast<char>(value & 0xFF)); }
    void u16(unsigned value) {
        u8(value >> 8);
        u8(value);
    }
    void u32(std::uint32_t value) {
        u16(value >> 16);
        u16(value & 0xFFFF);
    }
    void tag(const char* name) { text_.append(name, 4); }
    void pad() {
        while (text_.size() % 4 != 0) {
            u8(0);
        }
    }
    std::string& text() { return text_; }

  private:
    std::string text_;
};

using Tables = std::vector<std::pair<std::string, std::string>>; // tag, content; sorted by tag

std::string glyphData(const Glyph& glyph) {
    Bytes b;
    if (glyph.contours.empty()) {
        return {};
    }
    std::int16_t xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
    for (const Contour& contour : glyph.contours) {
        for (const Point& p : contour) {
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    }
    b.u16(static_cast<unsigned>(glyph.contours.size()));
    for (const std::int16_t v : {xMin, yMin, xMax, yMax}) {
        b.u16(static_cast<std::uint16_t>(v));
    }
    unsigned end = 0;
    for (const Contour& contour : glyph.contours) {
        end += static_cast<unsigned>(contour.size());
        b.u16(end - 1);
    }
    b.u16(0); // no instructions
    for (const Contour& contour : glyph.contours) {
        for (const Point& p : contour) {
            b.u8(p.onCurve ? 1 : 0);
        }
    }
    for (const bool isX : {true, false}) {
        std::int16_t last = 0;
        for (const Contour& contour : glyph.contours) {
            for (const Point& p : contour) {
                const std::int16_t value = isX ? p.x : p.y;
                b.u16(static_cast<std::uint16_t>(value - last));
                last = value;
            }
        }
    }
    b.pad();
    return b.text();
}

Tables makeTables(const Face& face) {
    // Glyph 0 is .notdef, empty; then one glyph per character in the order of the map.
    std::vector<const Glyph*> glyphs{nullptr};
    for (const auto& [c, glyph] : face.glyphs) {
        glyphs.push_back(&glyph);
    }
    const auto count = static_cast<unsigned>(glyphs.size());
    Bytes glyf, loca, hmtx;
    unsigned maxPoints = 0, maxContours = 0;
    for (const Glyph* glyph : glyphs) {
        loca.u32(static_cast<std::uint32_t>(glyf.text().size()));
        if (glyph != nullptr) {
            glyf.text() += glyphData(*glyph);
            unsigned points = 0;
            for (const Contour& contour : glyph->contours) {
                points += static_cast<unsigned>(contour.size());
            }
            maxPoints = std::max(maxPoints, points);
            maxContours = std::max(maxContours, static_cast<unsigned>(glyph->contours.size()));
        }
        hmtx.u16(glyph != nullptr ? glyph->advance : 0);
        hmtx.u16(0);
    }
    loca.u32(static_cast<std::uint32_t>(glyf.text().size()));

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);          // checksum adjustment
    head.u32(0x5F0F3CF5); // magic number
    head.u16(0x000B);
    head.u16(face.unitsPerEm);
    for (int i = 0; i < 4; ++i) {
        head.u32(0); // created, modified
    }
    for (int i = 0; i < 4; ++i) {
        head.u16(0); // bounding box
    }
    head.u16(0);
    head.u16(8);
    head.u16(2);
    head.u16(1); // long loca offsets
    head.u16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.u16(face.unitsPerEm * 8 / 10);
    hhea.u16(static_cast<std::uint16_t>(-static_cast<int>(face.unitsPerEm) / 5));
    for (int i = 0; i < 13; ++i) {
        hhea.u16(i == 5 ? 1 : 0); // caret slope rise 1; the rest 0
    }
    hhea.u16(count);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(count);
    maxp.u16(maxPoints);
    maxp.u16(maxContours);
    for (int i = 0; i < 11; ++i) {
        maxp.u16(i == 2 ? 2 : 0); // two zones; the rest 0
    }

    Bytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    const auto segments = static_cast<unsigned>(face.glyphs.size() + 1);
    cmap.u16(4);
    cmap.u16(16 + segments * 8);
    cmap.u16(0);
    cmap.u16(segments * 2);
    unsigned searchRange = 2;
    while (searchRange * 2 <= segments * 2) {
        searchRange *= 2;
    }
    cmap.u16(searchRange);
    cmap.u16(0);
    cmap.u16(segments * 2 - searchRange);
    for (const auto& [c, glyph] : face.glyphs) {
        cmap.u16(static_cast<unsigned>(c));
    }
    cmap.u16(0xFFFF);
    cmap.u16(0);
    for (const auto& [c, glyph] : face.glyphs) {
        cmap.u16(static_cast<unsigned>(c));
    }
    cmap.u16(0xFFFF);
    unsigned id = 1;
    for (const auto& [c, glyph] : face.glyphs) {
        cmap.u16((id++ - static_cast<unsigned>(c)) & 0xFFFF);
    }
    cmap.u16(1);
    for (unsigned i = 0; i < segments; ++i) {
        cmap.u16(0);
    }

    Tables tables = {{"cmap", cmap.text()}, {"glyf", glyf.text()}, {"head", head.text()},
                     {"hhea", hhea.text()}, {"hmtx", hmtx.text()}, {"loca", loca.text()},
                     {"maxp", maxp.text()}};
    if (!face.family.empty()) {
        // What GDI wants beside the outlines to take a font: names (Windows platform, Unicode BMP,
        // English (United States): family 1, subfamily 2, full name 4, PostScript name 6), 'OS/2'
        // version 4 (a regular weight and width, Latin 1) and 'post' version 3 (no glyph names).
        const std::u16string regular = u"Regular";
        const std::vector<std::pair<unsigned, std::u16string>> names = {
            {1, face.family}, {2, regular}, {4, face.family}, {6, u"PlateSans"}};
        Bytes name;
        name.u16(0);
        name.u16(static_cast<unsigned>(names.size()));
        name.u16(static_cast<unsigned>(6 + 12 * names.size()));
        unsigned offset = 0;
        for (const auto& [id, text] : names) {
            for (const unsigned value : {3u, 1u, 0x409u, id}) {
                name.u16(value);
            }
            name.u16(static_cast<unsigned>(text.size() * 2));
            name.u16(offset);
            offset += static_cast<unsigned>(text.size() * 2);
        }
        for (const auto& [id, text] : names) {
            for (const char16_t unit : text) {
                name.u16(unit);
            }
        }
        Bytes os2;
        os2.u16(4);
        os2.u16(face.unitsPerEm / 2); // average width
        os2.u16(400);                 // regular weight
        os2.u16(5);                   // medium width
        for (int i = 0; i < 12; ++i) {
            os2.u16(i == 11 ? face.unitsPerEm / 4
                            : 0); // type flags, sub- and superscripts, yStrikeoutPosition
        }
        for (int i = 0; i < 10; ++i) {
            os2.u8(0); // PANOSE
        }
        for (int i = 0; i < 4; ++i) {
            os2.u32(i == 0 ? 1 : 0); // Unicode ranges: Basic Latin
        }
        os2.tag("NONE");
        os2.u16(0x40); // regular
        os2.u16(0x20);
        os2.u16(0xFFFF);
        os2.u16(face.unitsPerEm * 8 / 10); // typographic ascender
        os2.u16(static_cast<std::uint16_t>(-static_cast<int>(face.unitsPerEm) / 5)); // descender
        os2.u16(0);
        os2.u16(face.unitsPerEm * 8 / 10); // Windows ascent
        os2.u16(face.unitsPerEm / 5);      // Windows descent
        os2.u32(1);                        // code pages: Latin 1
        os2.u32(0);
        for (int i = 0; i < 5; ++i) {
            os2.u16(0); // x height, cap height, default and break characters, context
        }
        Bytes post;
        post.u32(0x00030000);
        for (int i = 0; i < 7; ++i) {
            post.u32(0);
        }
        tables.emplace_back("OS/2", os2.text());
        tables.emplace_back("name", name.text());
        tables.emplace_back("post", post.text());
        std::sort(tables.begin(), tables.end());
    }
    return tables;
}

// A table directory at `at` in the file, its tables from `tablesAt` on.
std::string directory(const Tables& tables, std::size_t tablesAt) {
    Bytes b;
    b.u32(0x00010000);
    b.u16(static_cast<unsigned>(tables.size()));
    b.u16(64);
    b.u16(3);
    b.u16(static_cast<unsigned>(tables.size() * 16 - 64));
    std::size_t offset = tablesAt;
    for (const auto& [tag, content] : tables) {
        b.tag(tag.c_str());
        b.u32(0);
        b.u32(static_cast<std::uint32_t>(offset));
        b.u32(static_cast<std::uint32_t>(content.size()));
        offset += (content.size() + 3) / 4 * 4;
    }
    return b.text();
}

std::string tableBytes(const Tables& tables) {
    Bytes b;
    for (const auto& [tag, content] : tables) {
        b.text() += content;
        b.pad();
    }
    return b.text();
}

} // namespace

std::string makeFont(const Face& face) {
    const Tables tables = makeTables(face);
    const std::size_t header = 12 + 16 * tables.size();
    return directory(tables, header) + tableBytes(tables);
}

std::string makeCollection(const std::vector<Face>& faces) {
    std::vector<Tables> all;
    for (const Face& face : faces) {
        all.push_back(makeTables(face));
    }
    const std::size_t header = 12 + 4 * faces.size();
    std::size_t at = header;
    std::vector<std::size_t> directoryAt;
    for (const Tables& tables : all) {
        directoryAt.push_back(at);
        at += 12 + 16 * tables.size();
    }
    Bytes b;
    b.tag("ttcf");
    b.u32(0x00010000);
    b.u32(static_cast<std::uint32_t>(faces.size()));
    for (const std::size_t offset : directoryAt) {
        b.u32(static_cast<std::uint32_t>(offset));
    }
    std::string directories, tables;
    for (const Tables& face : all) {
        directories += directory(face, at + tables.size());
        tables += tableBytes(face);
    }
    return b.text() + directories + tables;
}

} // namespace truetype
