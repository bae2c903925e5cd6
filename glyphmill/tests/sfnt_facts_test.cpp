#include "glyphmill/outline_flattening.hpp"
#include "glyphmill/outline_font.hpp"
#include "glyphmill/sfnt_facts.hpp"

#include "truetype_maker.hpp"

#include <gtest/gtest.h>

namespace {

std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

truetype::Face named(const std::u16string& family) {
    truetype::Face face;
    face.glyphs[U'A'] = {{{{0, 0}, {100, 0}, {100, 100}}}, 120};
    face.family = family;
    return face;
}

TEST(SfntFacts, TheFamilyOfEachFaceOfAFileOrCollection) {
    const std::string one = truetype::makeFont(named(u"Plate Sans"));
    ASSERT_TRUE(glyphmill::readSfntFacts(bytesOf(one), 0));
    EXPECT_EQ(glyphmill::readSfntFacts(bytesOf(one), 0)->family, u"Plate Sans");
    EXPECT_FALSE(glyphmill::readSfntFacts(bytesOf(one), 0)->cubic);
    EXPECT_FALSE(glyphmill::readSfntFacts(bytesOf(one), 1));

    const std::string two = truetype::makeCollection({named(u"文泉驿正黑"), named(u"Second")});
    EXPECT_EQ(glyphmill::readSfntFacts(bytesOf(two), 0)->family, u"文泉驿正黑");
    EXPECT_EQ(glyphmill::readSfntFacts(bytesOf(two), 1)->family, u"Second");
    EXPECT_FALSE(glyphmill::readSfntFacts(bytesOf(two), 2));
    EXPECT_FALSE(glyphmill::readSfntFacts(bytesOf(two), -1));
}

TEST(SfntFacts, NothingForFontsWithoutANameOrCutShort) {
    EXPECT_FALSE(glyphmill::readSfntFacts(bytesOf(truetype::makeFont(named(u""))), 0));
    const std::string whole = truetype::makeFont(named(u"Plate Sans"));
    // Every cut of the file, through the table directory and the name table: a name is read
    // whole or not at all, never beyond the bytes.
    std::size_t found = 0;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::string cut = whole.substr(0, size);
        if (const auto facts = glyphmill::readSfntFacts(bytesOf(cut), 0)) {
            EXPECT_EQ(facts->family, u"Plate Sans") << size;
            ++found;
        }
    }
    EXPECT_LT(found, whole.size() / 2);
}

} // namespace

// The platform's engine (FreeType natively, GDI under Windows) gives the points of a font it reads
// from memory as the font holds them, in font units.
TEST(OutlineEngine, GivesTheFontsOwnPointsAndAdvance) {
    truetype::Face face = named(u"Plate Sans");
    // (A contour that starts with a control point starts elsewhere in Wine's GDI: see README.)
    face.glyphs[U'O'] = {{{{200, 100}, {100, 200, false}, {0, 100}, {100, 0, false}}}, 220};
    const std::string bytes = truetype::makeFont(face);
    const auto font = glyphmill::openOutlineFontData({bytes.begin(), bytes.end()}, 0);
    EXPECT_EQ(font->unitsPerEm(), 1000);
    const auto a = font->outlineOf(U'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->advance, 120);
    using Kind = glyphmill::OutlinePointKind;
    ASSERT_EQ(a->contours.size(), 1u);
    EXPECT_EQ(a->contours[0].front(), (glyphmill::OutlinePoint{0, 0, Kind::OnCurve}));
    const auto o = font->outlineOf(U'O');
    ASSERT_TRUE(o);
    EXPECT_EQ(o->advance, 220);
    const auto path = glyphmill::flattenOutline(*o, 1e9);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], (glyphmill::FlatPath{{200, 100}, {0, 100}, {200, 100}}));
    EXPECT_FALSE(font->outlineOf(U'Z'));
}
