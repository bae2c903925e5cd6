// The plate window's document: templates, fields and elements, written back as layout files.
#include "glyphmill/plate_document.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

using glyphmill::ElementKind;
using glyphmill::FormField;
using glyphmill::PlateDocument;

namespace {

const FormField& fieldOf(std::span<const FormField> fields, std::string_view key) {
    for (const FormField& field : fields) {
        if (field.key == key) {
            return field;
        }
    }
    ADD_FAILURE() << "no field " << key;
    return fields.front();
}

glyphmill::PlateLayout layoutOf(const PlateDocument& document) {
    return glyphmill::readPlateLayout(document.toJson(), ".");
}

} // namespace

TEST(PlateDocument, EveryTemplateIsALayoutFileThatReadsBackTheSame) {
    for (const auto start :
         {glyphmill::PlateTemplate::RoundSeal, glyphmill::PlateTemplate::OvalSeal,
          glyphmill::PlateTemplate::Nameplate}) {
        const PlateDocument document(start);
        ASSERT_NO_THROW(layoutOf(document)) << document.toJson();
        EXPECT_EQ(PlateDocument::fromJson(document.toJson()).toJson(), document.toJson());
        EXPECT_GE(document.elementCount(), 4u);
    }
    const PlateDocument seal;
    EXPECT_EQ(seal.formOf(1).kind, ElementKind::ArcText);
    EXPECT_EQ(seal.describe(1), "弧形文字：星光机械有限公司");
    EXPECT_EQ(seal.describe(0), "圆形边框");
    EXPECT_TRUE(layoutOf(seal).mirror);
}

TEST(PlateDocument, FieldsTakeTheirTextsAndRefuseOthersKeepingTheValue) {
    const struct {
        std::size_t element; // of the round seal; past the end for the plate's own fields
        const char* key;
        const char* text;
        bool taken;
        const char* shown; // what the field shows afterwards
    } cases[] = {
        {1, "text", "新名称", true, "新名称"},   {1, "text", "", false, "星光机械有限公司"},
        {1, "arc.radius", "15.5", true, "15.5"}, {1, "arc.radius", "0", false, "14.5"},
        {1, "arc.radius", "abc", false, "14.5"}, {1, "arc.from", "-30", true, "-30"},
        {1, "height", "5", true, "5"},           {1, "height", "", true, ""},
        {0, "circle.inner", "", true, ""},       {0, "circle.inner", "-1", false, "1.2"},
        {3, "at.0", "2.5", true, "2.5"},         {99, "mirror", "否", true, "否"},
        {99, "mirror", "maybe", false, "是"},    {99, "feed", "300", true, "300"},
        {99, "feed", "1e999", false, ""},        {99, "depth", "-0.3", false, "0.3"},
        {99, "serial.to", "5", true, "5"},       {99, "font", "", true, ""},
        {99, "dialect", "grbl", true, "grbl"},   {99, "dialect", "haas", false, "classic"},
        {99, "dialect", "", true, "classic"},
    };
    for (const auto& c : cases) {
        PlateDocument document;
        if (c.element == 99) {
            const FormField& field = fieldOf(glyphmill::plateFields(), c.key);
            EXPECT_EQ(document.setPlateField(field, c.text), c.taken) << c.key << " " << c.text;
            EXPECT_EQ(document.plateField(field), c.shown) << c.key << " " << c.text;
        } else {
            const FormField& field = fieldOf(document.formOf(c.element).fields, c.key);
            EXPECT_EQ(document.setElementField(c.element, field, c.text), c.taken)
                << c.key << " " << c.text;
            EXPECT_EQ(document.elementField(c.element, field), c.shown) << c.key << " " << c.text;
        }
    }
    // What the fields set is what the file says.
    PlateDocument document;
    const auto& arcFields = document.formOf(1).fields;
    ASSERT_TRUE(document.setElementField(1, fieldOf(arcFields, "arc.to"), "-25"));
    ASSERT_TRUE(
        document.setElementField(0, fieldOf(document.formOf(0).fields, "circle.inner"), ""));
    ASSERT_TRUE(document.setPlateField(fieldOf(glyphmill::plateFields(), "serial.from"), "7"));
    ASSERT_TRUE(document.setPlateField(fieldOf(glyphmill::plateFields(), "serial.to"), "9"));
    const glyphmill::PlateLayout layout = layoutOf(document);
    EXPECT_EQ(std::get<glyphmill::ArcTextElement>(layout.elements[1]).to, -25);
    EXPECT_EQ(std::get<glyphmill::CircleElement>(layout.elements[0]).inner, std::nullopt);
    ASSERT_TRUE(layout.serial);
    EXPECT_EQ(layout.serial->from, 7);
    // The dialect chosen is the programs' dialect.
    ASSERT_TRUE(document.setPlateField(fieldOf(glyphmill::plateFields(), "dialect"), "linuxcnc"));
    EXPECT_EQ(layoutOf(document).dialect.name, "linuxcnc");
    // Emptied again, the serial numbers go altogether.
    ASSERT_TRUE(document.setPlateField(fieldOf(glyphmill::plateFields(), "serial.from"), ""));
    ASSERT_TRUE(document.setPlateField(fieldOf(glyphmill::plateFields(), "serial.to"), ""));
    EXPECT_FALSE(layoutOf(document).serial);
}

TEST(PlateDocument, ElementsAreAddedRemovedAndMoved) {
    PlateDocument document(glyphmill::PlateTemplate::Nameplate);
    const std::size_t count = document.elementCount();
    for (const glyphmill::ElementForm& form : glyphmill::elementForms()) {
        document.addElement(form.kind);
        EXPECT_EQ(document.formOf(document.elementCount() - 1).kind, form.kind) << form.name;
    }
    EXPECT_EQ(document.elementCount(), count + glyphmill::elementForms().size());
    EXPECT_NO_THROW(layoutOf(document)) << document.toJson();
    const std::string first = document.describe(0);
    EXPECT_FALSE(document.moveElement(0, -1));
    EXPECT_TRUE(document.moveElement(0, +1));
    EXPECT_EQ(document.describe(1), first);
    EXPECT_FALSE(document.moveElement(document.elementCount() - 1, +1));
    document.removeElement(1);
    EXPECT_NE(document.describe(1), first);
    EXPECT_EQ(document.elementCount(), count + glyphmill::elementForms().size() - 1);
    // A file the window cannot show is refused as a layout file would be.
    EXPECT_THROW(PlateDocument::fromJson(R"({"elements": [{"circle": {"radius": -1}}]})"),
                 support::Error);
}
