#include "velmobtn/property_table.hpp"

#include <algorithm>

namespace velmobtn {

namespace {

constexpr bool rowsFollowTheirIds() {
    for (std::size_t i = 0; i < kPropertyTable.size(); ++i) {
        if (static_cast<std::size_t>(kPropertyTable[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowTheirIds(), "each property's row sits at its id");

} // namespace

const PropertyRow* findPropertyRow(std::int32_t dispid) {
    const auto found = std::find_if(kPropertyTable.begin(), kPropertyTable.end(),
                                    [&](const PropertyRow& row) { return row.dispid == dispid; });
    return found == kPropertyTable.end() ? nullptr : &*found;
}

StoredType storedTypeOf(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Font:
    case PropertyKind::Picture:
        return StoredType::Object;
    case PropertyKind::Colour:
        return StoredType::Long;
    case PropertyKind::Short:
        return StoredType::Short;
    case PropertyKind::Boolean:
        return StoredType::Boolean;
    case PropertyKind::Text:
        return StoredType::Text;
    }
    return StoredType::Long;
}

std::vector<PropertyPage> stockPagesInUse() {
    std::vector<PropertyPage> pages;
    for (const PropertyPage page :
         {PropertyPage::Font, PropertyPage::Colour, PropertyPage::Picture}) {
        if (std::any_of(kPropertyTable.begin(), kPropertyTable.end(),
                        [&](const PropertyRow& row) { return row.page == page; })) {
            pages.push_back(page);
        }
    }
    return pages;
}

} // namespace velmobtn
