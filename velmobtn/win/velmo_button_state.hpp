#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "button_windows.hpp"
#include "com_ids.hpp"
#include "com_ptr.hpp"
#include "connection_point.hpp"
#include "font_watch.hpp"
#include "gdi_surface.hpp"
#include "icon_box.hpp"

namespace velmobtn {

// The state of a VelmoButton in three parts, so that a change shows what it touches.

// The properties as the container reads, sets and saves them; all zero until a persistence call
// (InitNew or Load). Setting one notifies the container and marks the control dirty.
struct PersistedProperties {
    std::u16string caption;
    std::int16_t showFoucs = 0;
    OLE_COLOR iconMaskColor = 0;
    OLE_COLOR backColor = 0;
    std::int16_t enabled = 0;
    ComPtr<IPictureDisp> icon;
    OLE_COLOR foreColor = 0;
    ComPtr<IFont> font;
    ComPtr<IPictureDisp> mouseIcon;
    short mousePointer = 0;
    bool dirty = false; // changed since the last InitNew, load or save that clears it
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
