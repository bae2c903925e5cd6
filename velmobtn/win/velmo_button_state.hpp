#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "button_tool_tip.hpp"
#include "button_windows.hpp"
#include "com_ids.hpp"
#include "com_ptr.hpp"
#include "connection_point.hpp"
#include "font_watch.hpp"
#include "gdi_surface.hpp"
#include "icon_box.hpp"
#include "velmobtn/property_table.hpp"

namespace velmobtn {

// The state of a VelmoButton in three parts, so that a change shows what it touches.

// The properties as the container reads, sets and saves them, one slot per row of the property
// table, by the row's kind: numbers (colours, shorts, booleans), texts and objects (the font as
// IFont, pictures as IPictureDisp). All zero until a persistence call (InitNew or Load). Setting
// one notifies the container and marks the control dirty.
struct PersistedProperties {
    std::array<std::int32_t, kPropertyCount> numbers{};
    std::array<std::u16string, kPropertyCount> texts;
    std::array<ComPtr<IUnknown>, kPropertyCount> objects;
    bool dirty = false; // changed since the last InitNew, load or save that clears it

    static std::size_t slot(PropertyId id) { return static_cast<std::size_t>(id); }
    std::int32_t number(PropertyId id) const { return numbers[slot(id)]; }
    std::int16_t boolean(PropertyId id) const { return static_cast<std::int16_t>(number(id)); }
    OLE_COLOR colour(PropertyId id) const { return static_cast<OLE_COLOR>(number(id)); }
    const std::u16string& text(PropertyId id) const { return texts[slot(id)]; }
    IPictureDisp* picture(PropertyId id) const {
        return static_cast<IPictureDisp*>(objects[slot(id)].get());
    }
    IFont* font() const { return static_cast<IFont*>(objects[slot(PropertyId::Font)].get()); }
    void setPicture(PropertyId id, IPictureDisp* picture) {
        objects[slot(id)] = ComPtr<IUnknown>(picture);
    }
    void setFont(IFont* font) { objects[slot(PropertyId::Font)] = ComPtr<IUnknown>(font); }
    // Shortcuts for the properties the painter and the handlers read.
    std::int16_t enabled() const { return boolean(PropertyId::Enabled); }
};

// What the user sees: the painted face and PicIcon's image, kept while the control has no windows,
// the two windows that show them while it is active, and what the windows take from the
// properties: the font as it is edited, PicIcon's copy of the pointer, the enabled flag.
struct ButtonSurface {
    ButtonSurface(VelmoButton& control, std::function<void()> fontEdited)
        : window(control), iconWindow(control), fontWatch(std::move(fontEdited)) {}

    GdiSurface face;
    IconBox iconBox;
    bool hasIcon = false;
    SurfaceWindow window;
    IconWindow iconWindow;
    ButtonToolTip toolTip;
    bool enabled = true;
    FontWatch fontWatch;
    ComPtr<IPictureDisp> iconMouseIcon;
    short iconMousePointer = 0;
    SIZEL extent{}; // the size the container knows, in HIMETRIC units
};

// The container's side: its site and, while the control is active in place, its windows; the
// sinks it connected for view changes, events and property changes; and what it told the control.
struct ContainerLinks {
    explicit ContainerLinks(IConnectionPointContainer& owner)
        : events(owner, kVelmoButtonEventsId, SinkForm::OrDispatch),
          propertyNotify(owner, IID_IPropertyNotifySink, SinkForm::Exact) {}

    ComPtr<IOleClientSite> site;
    ComPtr<IOleInPlaceSite> inPlaceSite;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    bool uiActive = false;
    bool displayAsDefault = false; // the ambient DisplayAsDefault
    ComPtr<IOleAdviseHolder> adviseHolder;
    ComPtr<IAdviseSink> viewSink;
    ConnectionPoint events;
    ConnectionPoint propertyNotify;
    int frozenEvents = 0; // FreezeEvents calls not yet undone
};

} // namespace velmobtn
