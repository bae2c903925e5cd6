#include "velmo_button.hpp"

#include <array>
#include <new>

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "screen_resolution.hpp"
#include "velmobtn/access_key.hpp"
#include "velmobtn/attempt_step.hpp"
#include "velmobtn/button_outline.hpp"
#include "velmobtn/himetric.hpp"
#include "velmobtn/ole_boolean.hpp"

namespace velmobtn {

namespace {

// The size a new control has before its container sizes it, in HIMETRIC units.
constexpr SIZEL kInitialExtent{2540, 847};

} // namespace

HRESULT createVelmoButton(const IID& iid, void** object) {
    auto* button = new (std::nothrow) VelmoButton();
    if (button == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = button->QueryInterface(iid, object);
    button->Release();
    return result;
}

VelmoButton::VelmoButton()
    : surface_(*this, [this] { applyFontEdit(); }), interaction_(*this), links_(*this) {
    typeInfo_ = loadTypeInfo(kVelmoButtonInterfaceId);
    classInfo_ = loadTypeInfo(kVelmoButtonClassId);
    CreateOleAdviseHolder(links_.adviseHolder.put());
    const ScreenResolution screen = readScreenResolution();
    surface_.extent = kInitialExtent;
    surface_.face.resize(himetricToPixels(surface_.extent.cx, screen.x),
                         himetricToPixels(surface_.extent.cy, screen.y));
    // The fields are still zero, so the control is laid out and painted disabled.
    showSteps();
}

VelmoButton::~VelmoButton() {
    if (accessible_) {
        accessible_->detach();
    }
    destroyWindows();
    surface_.fontWatch.watch(nullptr);
    surface_.face.setFont(nullptr);
}

HRESULT STDMETHODCALLTYPE VelmoButton::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    void* found = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, kVelmoButtonInterfaceId)) {
        found = static_cast<VelmoButtonDual*>(this);
    } else if (IsEqualIID(iid, IID_IOleObject)) {
        found = static_cast<IOleObject*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject)) {
        found = static_cast<IOleInPlaceObject*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) {
        found = static_cast<IOleInPlaceActiveObject*>(this);
    } else if (IsEqualIID(iid, IID_IOleControl)) {
        found = static_cast<IOleControl*>(this);
    } else if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistPropertyBag)) {
        found = static_cast<IPersistPropertyBag*>(this);
    } else if (IsEqualIID(iid, IID_IPersistStreamInit)) {
        found = static_cast<IPersistStreamInit*>(this);
    } else if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2)) {
        found = static_cast<IViewObject2*>(this);
    } else if (IsEqualIID(iid, IID_IProvideClassInfo) || IsEqualIID(iid, IID_IProvideClassInfo2)) {
        found = static_cast<IProvideClassInfo2*>(this);
    } else if (IsEqualIID(iid, IID_IConnectionPointContainer)) {
        found = static_cast<IConnectionPointContainer*>(this);
    } else if (IsEqualIID(iid, IID_ISpecifyPropertyPages)) {
        found = static_cast<ISpecifyPropertyPages*>(this);
    } else if (IsEqualIID(iid, IID_ISupportErrorInfo)) {
        found = static_cast<ISupportErrorInfo*>(this);
    }
    *object = found;
    if (found == nullptr) {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE VelmoButton::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE VelmoButton::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

// IDispatch goes through the type information of _VelmoButton.

HRESULT STDMETHODCALLTYPE VelmoButton::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = typeInfo_ ? 1 : 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    *info = nullptr;
    if (index != 0 || !typeInfo_) {
        return DISP_E_BADINDEX;
    }
    *info = ComPtr<ITypeInfo>(typeInfo_).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                     DISPID* ids) {
    if (!typeInfo_) {
        return E_UNEXPECTED;
    }
    return DispGetIDsOfNames(typeInfo_.get(), names, count, ids);
}

HRESULT STDMETHODCALLTYPE VelmoButton::Invoke(DISPID id, REFIID, LCID, WORD flags,
                                              DISPPARAMS* parameters, VARIANT* result,
                                              EXCEPINFO* exception, UINT* argumentError) {
    if (!typeInfo_) {
        return E_UNEXPECTED;
    }
    ComPtr<VelmoButtonDual> hold(this);
    SetErrorInfo(0, nullptr);
    return DispInvoke(static_cast<VelmoButtonDual*>(this), typeInfo_.get(), id, flags, parameters,
                      result, exception, argumentError);
}

// Properties.

HRESULT STDMETHODCALLTYPE VelmoButton::get_Font(IFontDisp** font) {
    if (font == nullptr) {
        return E_POINTER;
    }
    *font = nullptr;
    return properties_.font
               ? properties_.font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
               : S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_Font(IFontDisp* font) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        ComPtr<IFont> given;
        if (font != nullptr) {
            throwIfFailed(font->QueryInterface(IID_IFont, reinterpret_cast<void**>(given.put())),
                          L"Invalid property value");
        }
        setSurfaceFont(given.get());
        notifyChanged(DISPID_FONT);
        paintRest();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_ForeColor(OLE_COLOR* colour) {
    if (colour == nullptr) {
        return E_POINTER;
    }
    *colour = properties_.foreColor;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_ForeColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.foreColor = colour;
        notifyChanged(kDispidForeColor);
        surface_.face.setForeColour(colour);
        paintRest();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_MouseIcon(IPictureDisp** icon) {
    if (icon == nullptr) {
        return E_POINTER;
    }
    *icon = ComPtr<IPictureDisp>(properties_.mouseIcon).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_MouseIcon(IPictureDisp* icon) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.mouseIcon = ComPtr<IPictureDisp>(icon);
        notifyChanged(kDispidMouseIcon);
        surface_.iconMouseIcon = properties_.mouseIcon;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_MousePointer(short* pointer) {
    if (pointer == nullptr) {
        return E_POINTER;
    }
    *pointer = properties_.mousePointer;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_MousePointer(short pointer) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        setSurfacePointer(pointer);
        notifyChanged(kDispidMousePointer);
        surface_.iconMousePointer = properties_.mousePointer;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_Enabled(VARIANT_BOOL* enabled) {
    if (enabled == nullptr) {
        return E_POINTER;
    }
    *enabled = properties_.enabled;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_Enabled(VARIANT_BOOL enabled) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.enabled = enabled;
        notifyChanged(kDispidEnabled);
        applyEnabledLook();
        announce(EVENT_OBJECT_STATECHANGE);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_ShowFoucs(VARIANT_BOOL* show) {
    if (show == nullptr) {
        return E_POINTER;
    }
    *show = properties_.showFoucs;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_ShowFoucs(VARIANT_BOOL show) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.showFoucs = show;
        notifyChanged(kDispidShowFoucs);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_Icon(IPictureDisp** icon) {
    if (icon == nullptr) {
        return E_POINTER;
    }
    *icon = ComPtr<IPictureDisp>(properties_.icon).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_Icon(IPictureDisp* icon) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.icon = ComPtr<IPictureDisp>(icon);
        notifyChanged(kDispidIcon);
        layoutIcon();
        if (isOleTrue(properties_.enabled)) {
            paintRest();
        } else {
            grayIcon();
            paintFace(FaceDisabled);
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_IconMaskColor(OLE_COLOR* colour) {
    if (colour == nullptr) {
        return E_POINTER;
    }
    *colour = properties_.iconMaskColor;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_IconMaskColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.iconMaskColor = colour;
        notifyChanged(kDispidIconMaskColor);
        layoutIcon();
        if (isOleTrue(properties_.enabled)) {
            paintRest();
        } else {
            grayIcon();
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::ResClick(VARIANT* result) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        if (result != nullptr) {
            VariantInit(result);
        }
        ComPtr<VelmoButtonDual> hold(this);
        interaction_.applyClickRule();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_Caption(BSTR* caption) {
    if (caption == nullptr) {
        return E_POINTER;
    }
    *caption = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(properties_.caption.data()),
                                 static_cast<UINT>(properties_.caption.size()));
    return *caption == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_Caption(BSTR caption) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.caption.assign(
            reinterpret_cast<const char16_t*>(caption != nullptr ? caption : L""),
            SysStringLen(caption));
        notifyChanged(kDispidCaption);
        paintRest();
        updateAccessKey();
        announce(EVENT_OBJECT_NAMECHANGE);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_BackColor(OLE_COLOR* colour) {
    if (colour == nullptr) {
        return E_POINTER;
    }
    *colour = properties_.backColor;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_BackColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        properties_.backColor = colour;
        notifyChanged(kDispidBackColor);
        paintRest();
        return S_OK;
    });
}

// The surface's font, pointer and enabled flag.

void VelmoButton::setSurfaceFont(IFont* font) {
    properties_.font = ComPtr<IFont>(font);
    surface_.fontWatch.watch(font);
    selectSurfaceFont();
}

void VelmoButton::selectSurfaceFont() {
    HFONT handle = nullptr;
    if (properties_.font) {
        properties_.font->get_hFont(&handle);
    }
    surface_.face.setFont(handle);
}

// The font object tells of the edit while the edit's call is still running: nothing may fail back
// into it.
void VelmoButton::applyFontEdit() {
    ComPtr<VelmoButtonDual> hold(this);
    attemptStep([&] {
        selectSurfaceFont();
        notifyChanged(DISPID_FONT);
        paintRest();
    });
}

void VelmoButton::setSurfacePointer(short pointer) {
    // The system pointers 0 to 15, and 99 for the custom mouse icon.
    if ((pointer < 0 || pointer > 15) && pointer != 99) {
        throw ComError(kInvalidPropertyValue, L"Invalid property value");
    }
    properties_.mousePointer = pointer;
}

void VelmoButton::setSurfaceEnabled(bool enabled) {
    surface_.enabled = enabled;
    if (surface_.window.window() != nullptr) {
        EnableWindow(surface_.window.window(), enabled ? TRUE : FALSE);
    }
}

ComPtr<IFont> VelmoButton::ambientFont() const {
    ComPtr<IFont> font;
    if (auto ambient = links_.site.query<IDispatch>(IID_IDispatch)) {
        VARIANT value;
        VariantInit(&value);
        DISPPARAMS none{};
        if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_FONT, IID_NULL, LOCALE_USER_DEFAULT,
                                      DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)) &&
            (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.punkVal != nullptr) {
            ComPtr<IFont> given;
            value.punkVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(given.put()));
            if (given) {
                given->Clone(font.put());
            }
        }
        VariantClear(&value);
    }
    if (!font) {
        // A container without an ambient font gets the system's dialog font.
        FONTDESC description{sizeof(FONTDESC),
                             const_cast<LPOLESTR>(L"SimSun"),
                             {90000, 0},
                             FW_NORMAL,
                             GB2312_CHARSET,
                             FALSE,
                             FALSE,
                             FALSE};
        OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(font.put()));
    }
    return font;
}

void VelmoButton::readDisplayAsDefault() {
    links_.displayAsDefault = false;
    if (auto ambient = links_.site.query<IDispatch>(IID_IDispatch)) {
        VARIANT value;
        VariantInit(&value);
        DISPPARAMS none{};
        if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_DISPLAYASDEFAULT, IID_NULL,
                                      LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value,
                                      nullptr, nullptr)) &&
            SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BOOL))) {
            links_.displayAsDefault = value.boolVal != VARIANT_FALSE;
        }
        VariantClear(&value);
    }
}

// Drawing.

FaceInputs VelmoButton::faceInputs() const {
    FaceInputs inputs;
    inputs.backColor = properties_.backColor;
    inputs.foreColor = properties_.foreColor;
    inputs.caption = properties_.caption;
    inputs.showFoucs = properties_.showFoucs;
    inputs.hasFocus = interaction_.fields().hasFocus;
    inputs.hasIcon = surface_.hasIcon;
    inputs.iconBoxWidth = surface_.iconBox.width();
    inputs.lookupSystemColour = lookupSystemColour;
    return inputs;
}

void VelmoButton::paintFace(FaceState state) {
    velmobtn::paintFace(surface_.face, faceInputs(), state);
    tellViewChanged();
}

void VelmoButton::paintRest() {
    velmobtn::paintRest(surface_.face, faceInputs(), surface_.enabled);
    tellViewChanged();
}

void VelmoButton::tellViewChanged() {
    if (links_.viewSink) {
        links_.viewSink->OnViewChange(DVASPECT_CONTENT, -1);
    }
}

void VelmoButton::applyEnabledLook() {
    if (isOleTrue(properties_.enabled)) {
        if (surface_.iconWindow.window() != nullptr) {
            EnableWindow(surface_.iconWindow.window(), TRUE);
        }
        setSurfaceEnabled(true);
        surface_.iconBox.clear();
        layoutIcon();
        paintRest();
        return;
    }
    layoutIcon();
    paintFace(FaceDisabled);
    grayIcon();
    surface_.face.setBackColour(translateColor(kSystemButtonFace, lookupSystemColour));
    if (surface_.iconWindow.window() != nullptr) {
        EnableWindow(surface_.iconWindow.window(), FALSE);
    }
    setSurfaceEnabled(false);
}

void VelmoButton::layoutIcon() {
    attemptStep([&] {
        surface_.hasIcon = surface_.iconBox.layout(
            properties_.icon.get(), properties_.iconMaskColor, surface_.face.height());
    });
}

void VelmoButton::grayIcon() {
    attemptStep([&] { surface_.iconBox.gray(); });
}

void VelmoButton::updateAccessKey() {
    if (const auto key = findAccessKey(properties_.caption)) {
        accessKey_.update(*key);
        if (links_.site) {
            if (auto controlSite = links_.site.query<IOleControlSite>(IID_IOleControlSite)) {
                controlSite->OnControlInfoChanged();
            }
        }
    }
}

void VelmoButton::applyButtonRegion() {
    if (surface_.window.window() == nullptr) {
        return;
    }
    const ButtonOutline outline = buttonOutline(surface_.face.width(), surface_.face.height());
    std::array<POINT, std::tuple_size_v<ButtonOutline>> points{};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        points[i] = {outline[i].x, outline[i].y};
    }
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
    if (region != nullptr && SetWindowRgn(surface_.window.window(), region, TRUE) == 0) {
        DeleteObject(region);
    }
}

void VelmoButton::showSteps() {
    attemptStep([&] { applyEnabledLook(); });
    attemptStep([&] { updateAccessKey(); });
    attemptStep([&] { applyButtonRegion(); });
}

void VelmoButton::resizeSteps() {
    attemptStep([&] { applyEnabledLook(); });
    attemptStep([&] { applyButtonRegion(); });
}

// Screen readers.

AccessibleFacts VelmoButton::accessibleFacts() const {
    AccessibleFacts facts;
    facts.window = surface_.window.window();
    facts.caption = properties_.caption;
    facts.accessKey = accessKey_.key();
    facts.enabled = isOleTrue(properties_.enabled);
    facts.focused = interaction_.fields().hasFocus;
    facts.pressed = interaction_.fields().isDown;
    facts.shownAsDefault = links_.displayAsDefault;
    return facts;
}

// The reader's call returns at once; the click follows from the message loop, as the host's
// handler may take its time (a message box, say).
bool VelmoButton::requestDefaultAction() {
    return isOleTrue(properties_.enabled) && surface_.window.window() != nullptr &&
           PostMessageW(surface_.window.window(), kDefaultActionMessage, 0, 0);
}

LRESULT VelmoButton::answerAccessibleObject(WPARAM flags) {
    if (!accessible_) {
        accessible_ = ButtonAccessible::create(*this);
    }
    return LresultFromObject(__uuidof(IAccessible), flags, accessible_.get());
}

void VelmoButton::announce(DWORD event) const {
    if (surface_.window.window() != nullptr) {
        NotifyWinEvent(event, surface_.window.window(), OBJID_CLIENT, CHILDID_SELF);
    }
}

// Events and notification. The control holds itself across every call into the container, which
// may release it from a handler.

void VelmoButton::raiseEvent(DISPID id, VARIANTARG* arguments, UINT count) {
    if (links_.frozenEvents > 0) {
        return;
    }
    ComPtr<VelmoButtonDual> hold(this);
    for (const ComPtr<IUnknown>& sink : links_.events.sinks()) {
        auto* dispatch = static_cast<IDispatch*>(sink.get());
        DISPPARAMS parameters{arguments, nullptr, count, 0};
        dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                         nullptr, nullptr);
    }
}

void VelmoButton::notifyChanged(DISPID id) {
    properties_.dirty = true;
    ComPtr<VelmoButtonDual> hold(this);
    for (const ComPtr<IUnknown>& sink : links_.propertyNotify.sinks()) {
        static_cast<IPropertyNotifySink*>(sink.get())->OnChanged(id);
    }
}

namespace {

VARIANTARG shortReference(std::int16_t& value) {
    VARIANTARG argument;
    VariantInit(&argument);
    argument.vt = VT_I2 | VT_BYREF;
    argument.piVal = &value;
    return argument;
}

VARIANTARG floatReference(float& value) {
    VARIANTARG argument;
    VariantInit(&argument);
    argument.vt = VT_R4 | VT_BYREF;
    argument.pfltVal = &value;
    return argument;
}

} // namespace

// Arguments go in reverse order, as DISPPARAMS wants them.

void VelmoButton::raiseClick() {
    raiseEvent(kEventClick, nullptr, 0);
}

void VelmoButton::raiseKeyDown(std::int16_t& keyCode, std::int16_t& shift) {
    VARIANTARG arguments[] = {shortReference(shift), shortReference(keyCode)};
    raiseEvent(kEventKeyDown, arguments, 2);
}

void VelmoButton::raiseKeyPress(std::int16_t& keyAscii) {
    VARIANTARG arguments[] = {shortReference(keyAscii)};
    raiseEvent(kEventKeyPress, arguments, 1);
}

void VelmoButton::raiseKeyUp(std::int16_t& keyCode, std::int16_t& shift) {
    VARIANTARG arguments[] = {shortReference(shift), shortReference(keyCode)};
    raiseEvent(kEventKeyUp, arguments, 2);
}

void VelmoButton::raiseMouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    VARIANTARG arguments[] = {floatReference(y), floatReference(x), shortReference(shift),
                              shortReference(button)};
    raiseEvent(kEventMouseDown, arguments, 4);
}

void VelmoButton::raiseMouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    VARIANTARG arguments[] = {floatReference(y), floatReference(x), shortReference(shift),
                              shortReference(button)};
    raiseEvent(kEventMouseMove, arguments, 4);
}

void VelmoButton::raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    VARIANTARG arguments[] = {floatReference(y), floatReference(x), shortReference(shift),
                              shortReference(button)};
    raiseEvent(kEventMouseUp, arguments, 4);
}

void VelmoButton::raiseMouseOut() {
    raiseEvent(kEventMouseOut, nullptr, 0);
}

void VelmoButton::raiseMouseIn() {
    raiseEvent(kEventMouseIn, nullptr, 0);
}

// Timer, pointer and focus moves.

constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverInterval = 30;

void VelmoButton::startTimer() {
    if (surface_.window.window() != nullptr) {
        SetTimer(surface_.window.window(), kHoverTimer, kHoverInterval, nullptr);
    }
}

void VelmoButton::stopTimer() {
    if (surface_.window.window() != nullptr) {
        KillTimer(surface_.window.window(), kHoverTimer);
    }
}

PointerPosition VelmoButton::readPointer() {
    POINT point{};
    if (!GetCursorPos(&point) || surface_.window.window() == nullptr ||
        !ScreenToClient(surface_.window.window(), &point)) {
        throw ComError(E_FAIL, L"Pointer unavailable");
    }
    return {point.x, point.y};
}

SurfaceSize VelmoButton::surfaceSize() const {
    return {surface_.face.width(), surface_.face.height()};
}

// Deactivation while focused: the window that holds the focus goes away without telling the
// handlers, so the control gives the focus back to the container's window and makes sure the
// site and the interaction state know.
void VelmoButton::leaveFocus() {
    if (surface_.window.window() != nullptr) {
        const HWND focus = GetFocus();
        if (focus != nullptr &&
            (focus == surface_.window.window() || IsChild(surface_.window.window(), focus))) {
            SetFocus(GetParent(surface_.window.window()));
        }
    }
    if (interaction_.fields().hasFocus) {
        attemptStep([&] { interaction_.handleFocusOut(); });
        tellSiteOfFocus(FALSE);
    }
}

// A typed Tab or Shift+Tab, queued for the container's own focus handling.
void VelmoButton::moveFocus(FocusDirection direction) {
    INPUT keys[4] = {};
    UINT count = 0;
    const auto key = [&](WORD code, bool release) {
        keys[count].type = INPUT_KEYBOARD;
        keys[count].ki.wVk = code;
        keys[count].ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
        ++count;
    };
    const bool backward = direction == FocusDirection::Backward;
    if (backward) {
        key(VK_SHIFT, false);
    }
    key(VK_TAB, false);
    key(VK_TAB, true);
    if (backward) {
        key(VK_SHIFT, true);
    }
    SendInput(count, keys, sizeof(INPUT));
}

void VelmoButton::setExtentPixels(std::int32_t width, std::int32_t height) {
    if (width == surface_.face.width() && height == surface_.face.height()) {
        return;
    }
    surface_.face.resize(width, height);
    resizeSteps();
}

} // namespace velmobtn
