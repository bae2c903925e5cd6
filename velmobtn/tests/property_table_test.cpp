#include "velmobtn/property_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velmobtn {
namespace {

// Names and DISPIDs identify a property to clients and saved forms: no two rows may share one.
TEST(PropertyTable, NamesAndDispidsAreUnique) {
    std::set<std::u16string> names;
    std::set<std::int32_t> dispids;
    for (const PropertyRow& row : kPropertyTable) {
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_TRUE(dispids.insert(row.dispid).second);
        EXPECT_EQ(findPropertyRow(row.dispid), &row);
    }
    EXPECT_EQ(findPropertyRow(0), nullptr);
}

// Every change is told to the container; object defaults belong to object kinds only.
TEST(PropertyTable, RowsAreConsistentWithTheirKinds) {
    for (const PropertyRow& row : kPropertyTable) {
        const std::string name(row.name, row.name + std::char_traits<char16_t>::length(row.name));
        EXPECT_TRUE(row.steps & kNotify) << name;
        const bool object = row.kind == PropertyKind::Font || row.kind == PropertyKind::Picture;
        EXPECT_EQ(storedTypeOf(row.kind) == StoredType::Object, object) << name;
        if (!object) {
            EXPECT_EQ(row.newObject, NewObject::None) << name;
        }
        EXPECT_EQ(row.text != nullptr, row.kind == PropertyKind::Text) << name;
    }
}

TEST(PropertyTable, StockPagesFollowTheRows) {
    EXPECT_EQ(stockPagesInUse(),
              (std::vector<PropertyPage>{PropertyPage::Font, PropertyPage::Colour,
                                         PropertyPage::Picture}));
}

TEST(PropertyTable, MousePointerTakesTheSystemShapesAndTheCustomIcon) {
    const auto accepts = propertyRow(PropertyId::MousePointer).accepts;
    ASSERT_NE(accepts, nullptr);
    for (const std::int32_t shape : {0, 1, 15, 99}) {
        EXPECT_TRUE(accepts(shape)) << shape;
    }
    for (const std::int32_t shape : {-1, 16, 98, 100, 1000}) {
        EXPECT_FALSE(accepts(shape)) << shape;
    }
}

} // namespace
} // namespace velmobtn
