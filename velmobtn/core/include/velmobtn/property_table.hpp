#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "velmobtn/stored_properties.hpp"

namespace velmobtn {

// The control's properties, in the order a saved form stores them.
enum class PropertyId : std::uint8_t {
    Font,
    ForeColor,
    MouseIcon,
    MousePointer,
    Enabled,
    ShowFoucs,
    Icon,
    IconMaskColor,
    Caption,
    BackColor,
    WordWrap,
    AutoSize,
    ToolTipText,
    TakeFocusOnClick,
    IconPosition,
};
inline constexpr std::size_t kPropertyCount = 15;

// What a property holds. Colours are OLE colours (32 bits); booleans and shorts 16 bits.
enum class PropertyKind : std::uint8_t { Font, Picture, Colour, Short, Boolean, Text };

// What a new instance holds in an object property.
enum class NewObject : std::uint8_t { None, AmbientFont, EmptyPicture };

// The stock page that edits a property, if any.
enum class PropertyPage : std::uint8_t { None, Font, Colour, Picture };

// What a change through the property's setter does, each step after the value is stored, in the
// order of the bits.
enum ChangeStep : std::uint32_t {
    kNotify = 1u << 0,                  // the container hears of it (and the control is dirty)
    kSetSurfaceForeColour = 1u << 1,    // the surface's text colour takes the value
    kCopyPointerToIcon = 1u << 2,       // PicIcon takes the pointer shape and mouse icon
    kApplyEnabledLook = 1u << 3,        // the whole enabled or disabled refresh
    kAnnounceState = 1u << 4,           // screen readers hear of a state change
    kLayoutIcon = 1u << 5,              // the icon box is laid out anew
    kPaintRestOrGrayIcon = 1u << 6,     // resting face when enabled, otherwise the icon greyed
    kPaintRestOrDisabledIcon = 1u << 7, // as above, and the disabled face painted after it
    kPaintRest = 1u << 8,               // the resting face
    kUpdateAccessKey = 1u << 9,         // the access key taken from the caption
    kAnnounceName = 1u << 10,           // screen readers hear of a name change
    kUpdateToolTip = 1u << 11,          // the tooltip shows the new text
    kFitSize = 1u << 12, // with AutoSize on, the container is asked for the size that fits
};

struct PropertyRow {
    PropertyId id;
    const char16_t* name; // the automation name, also the key in a saved form
    std::int32_t dispid;
    PropertyKind kind;
    std::int32_t number;  // default of Colour, Short and Boolean values
    const char16_t* text; // default of a Text value
    NewObject newObject;  // what a new instance holds in a Font or Picture value
    PropertyPage page;
    std::uint32_t steps; // ChangeStep bits
    // Whether a Short value is one the property takes; none means any.
    bool (*accepts)(std::int32_t value);
};

// The system pointers 0 to 15, and 99 for the custom mouse icon.
constexpr bool acceptsMousePointer(std::int32_t value) {
    return (value >= 0 && value <= 15) || value == 99;
}

// Left of the caption (the first versions' face), right of it, above or below it.
constexpr bool acceptsIconPosition(std::int32_t value) {
    return value >= 0 && value <= 3;
}

inline constexpr std::int32_t kDispidFont = -512; // DISPID_FONT, the standard font's DISPID

inline constexpr std::array<PropertyRow, kPropertyCount> kPropertyTable{{
    {PropertyId::Font, u"Font", kDispidFont, PropertyKind::Font, 0, nullptr, NewObject::AmbientFont,
     PropertyPage::Font, kNotify | kPaintRest | kFitSize, nullptr},
    {PropertyId::ForeColor, u"ForeColor", 0x68030008, PropertyKind::Colour, 0, nullptr,
     NewObject::None, PropertyPage::Colour, kNotify | kSetSurfaceForeColour | kPaintRest, nullptr},
    {PropertyId::MouseIcon, u"MouseIcon", 0x68030007, PropertyKind::Picture, 0, nullptr,
     NewObject::None, PropertyPage::Picture, kNotify | kCopyPointerToIcon, nullptr},
    {PropertyId::MousePointer, u"MousePointer", 0x68030006, PropertyKind::Short, 0, nullptr,
     NewObject::None, PropertyPage::None, kNotify | kCopyPointerToIcon, acceptsMousePointer},
    {PropertyId::Enabled, u"Enabled", 0x68030005, PropertyKind::Boolean, -1, nullptr,
     NewObject::None, PropertyPage::None, kNotify | kApplyEnabledLook | kAnnounceState, nullptr},
    {PropertyId::ShowFoucs, u"ShowFoucs", 0x68030004, PropertyKind::Boolean, 0, nullptr,
     NewObject::None, PropertyPage::None, kNotify, nullptr},
    {PropertyId::Icon, u"Icon", 0x68030003, PropertyKind::Picture, 0, nullptr,
     NewObject::EmptyPicture, PropertyPage::Picture,
     kNotify | kLayoutIcon | kPaintRestOrDisabledIcon | kFitSize, nullptr},
    {PropertyId::IconMaskColor, u"IconMaskColor", 0x68030002, PropertyKind::Colour, 0x00FF0000,
     nullptr, NewObject::None, PropertyPage::Colour, kNotify | kLayoutIcon | kPaintRestOrGrayIcon,
     nullptr},
    {PropertyId::Caption, u"Caption", 0x68030001, PropertyKind::Text, 0, u"VelmoButton",
     NewObject::None, PropertyPage::None,
     kNotify | kPaintRest | kUpdateAccessKey | kAnnounceName | kFitSize, nullptr},
    {PropertyId::BackColor, u"BackColor", 0x68030000, PropertyKind::Colour,
     static_cast<std::int32_t>(0x8000000F), nullptr, NewObject::None, PropertyPage::Colour,
     kNotify | kPaintRest, nullptr},
    {PropertyId::WordWrap, u"WordWrap", 0x68030009, PropertyKind::Boolean, 0, nullptr,
     NewObject::None, PropertyPage::None, kNotify | kPaintRest | kFitSize, nullptr},
    {PropertyId::AutoSize, u"AutoSize", 0x6803000A, PropertyKind::Boolean, 0, nullptr,
     NewObject::None, PropertyPage::None, kNotify | kFitSize, nullptr},
    {PropertyId::ToolTipText, u"ToolTipText", 0x6803000B, PropertyKind::Text, 0, u"",
     NewObject::None, PropertyPage::None, kNotify | kUpdateToolTip, nullptr},
    {PropertyId::TakeFocusOnClick, u"TakeFocusOnClick", 0x6803000C, PropertyKind::Boolean, -1,
     nullptr, NewObject::None, PropertyPage::None, kNotify, nullptr},
    {PropertyId::IconPosition, u"IconPosition", 0x6803000D, PropertyKind::Short, 0, nullptr,
     NewObject::None, PropertyPage::None,
     kNotify | kLayoutIcon | kPaintRestOrDisabledIcon | kFitSize, acceptsIconPosition},
}};

constexpr const PropertyRow& propertyRow(PropertyId id) {
    return kPropertyTable[static_cast<std::size_t>(id)];
}

// The row with this DISPID, if any.
const PropertyRow* findPropertyRow(std::int32_t dispid);

// How a saved form stores a value of this kind.
StoredType storedTypeOf(PropertyKind kind);

// The stock pages the properties use, in the order a property browser lists them.
std::vector<PropertyPage> stockPagesInUse();

} // namespace velmobtn
