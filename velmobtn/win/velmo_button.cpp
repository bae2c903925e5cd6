#include "velmo_button.hpp"

#include <array>
#include <new>

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "support/rounding.hpp"
#include "velmobtn/access_key.hpp"
#include "velmobtn/button_outline.hpp"
#include "velmobtn/ole_boolean.hpp"

namespace velmobtn {

namespace {

// The size a new control has before its container sizes it, in HIMETRIC units.
constexpr SIZEL kInitialExtent{2540, 847};
constexpr int kHimetricPerInch = 2540;

template <typename Step> void skipOnFailure(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

HRESULT createVelmoButton(const IID& iid, void** object) {
    auto* button = new (std::nothrow) VelmoButton();
    if (button == nullptr) {
        return E_OUTOFMEMORY;
    }
    button->initialize();
    const HRESULT result = button->QueryInterface(iid, object);
    button->Release();
    return result;
}

VelmoButton::VelmoButton()
    : fontWatch_([this] { applyFontEdit(); }), interaction_(*this),
      events_(*this, kVelmoButtonEventsId, SinkForm::OrDispatch),
      propertyNotify_(*this, IID_IPropertyNotifySink, SinkForm::Exact) {
    typeInfo_ = loadTypeInfo(kVelmoButtonInterfaceId);
    classInfo_ = loadTypeInfo(kVelmoButtonClassId);
    CreateOleAdviseHolder(adviseHolder_.put());
    HDC screen = GetDC(nullptr);
    const int perInchX = GetDeviceCaps(screen, LOGPIXELSX);
    const int perInchY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    extent_ = kInitialExtent;
    surface_.resize(MulDiv(extent_.cx, perInchX, kHimetricPerInch),
                    MulDiv(extent_.cy, perInchY, kHimetricPerInch));
}

VelmoButton::~VelmoButton() {
    if (accessible_) {
        accessible_->detach();
    }
    destroyWindows();
    fontWatch_.watch(nullptr);
    surface_.setFont(nullptr);
    if (accelerators_ != nullptr) {
        DestroyAcceleratorTable(accelerators_);
    }
}

// Creation: the fields are still zero, so the control is laid out and painted disabled.
void VelmoButton::initialize() {
    skipOnFailure([&] { applyEnabledLook(); });
    skipOnFailure([&] { updateAccessKey(); });
    skipOnFailure([&] { applyButtonRegion(); });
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
    return font_ ? font_->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font)) : S_OK;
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
    *colour = foreColor_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_ForeColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        foreColor_ = colour;
        notifyChanged(kDispidForeColor);
        surface_.setForeColour(colour);
        paintRest();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_MouseIcon(IPictureDisp** icon) {
    if (icon == nullptr) {
        return E_POINTER;
    }
    *icon = ComPtr<IPictureDisp>(mouseIcon_).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_MouseIcon(IPictureDisp* icon) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        mouseIcon_ = ComPtr<IPictureDisp>(icon);
        notifyChanged(kDispidMouseIcon);
        iconMouseIcon_ = mouseIcon_;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_MousePointer(short* pointer) {
    if (pointer == nullptr) {
        return E_POINTER;
    }
    *pointer = mousePointer_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_MousePointer(short pointer) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        setSurfacePointer(pointer);
        notifyChanged(kDispidMousePointer);
        iconMousePointer_ = mousePointer_;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_Enabled(VARIANT_BOOL* enabled) {
    if (enabled == nullptr) {
        return E_POINTER;
    }
    *enabled = enabled_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_Enabled(VARIANT_BOOL enabled) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        enabled_ = enabled;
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
    *show = showFoucs_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_ShowFoucs(VARIANT_BOOL show) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        showFoucs_ = show;
        notifyChanged(kDispidShowFoucs);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_Icon(IPictureDisp** icon) {
    if (icon == nullptr) {
        return E_POINTER;
    }
    *icon = ComPtr<IPictureDisp>(icon_).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_Icon(IPictureDisp* icon) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        icon_ = ComPtr<IPictureDisp>(icon);
        notifyChanged(kDispidIcon);
        layoutIcon();
        if (isOleTrue(enabled_)) {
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
    *colour = iconMaskColor_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_IconMaskColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        iconMaskColor_ = colour;
        notifyChanged(kDispidIconMaskColor);
        layoutIcon();
        if (isOleTrue(enabled_)) {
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
    *caption = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(caption_.data()),
                                 static_cast<UINT>(caption_.size()));
    return *caption == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_Caption(BSTR caption) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        caption_.assign(reinterpret_cast<const char16_t*>(caption != nullptr ? caption : L""),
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
    *colour = backColor_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::put_BackColor(OLE_COLOR colour) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        backColor_ = colour;
        notifyChanged(kDispidBackColor);
        paintRest();
        return S_OK;
    });
}

// The surface's font, pointer and enabled flag.

void VelmoButton::setSurfaceFont(IFont* font) {
    font_ = ComPtr<IFont>(font);
    fontWatch_.watch(font);
    selectSurfaceFont();
}

void VelmoButton::selectSurfaceFont() {
    HFONT handle = nullptr;
    if (font_) {
        font_->get_hFont(&handle);
    }
    surface_.setFont(handle);
}

// The font object tells of the edit while the edit's call is still running: nothing may fail back
// into it.
void VelmoButton::applyFontEdit() {
    ComPtr<VelmoButtonDual> hold(this);
    skipOnFailure([&] {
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
    mousePointer_ = pointer;
}

void VelmoButton::setSurfaceEnabled(bool enabled) {
    surfaceEnabled_ = enabled;
    if (surfaceWindow_ != nullptr) {
        EnableWindow(surfaceWindow_, enabled ? TRUE : FALSE);
    }
}

ComPtr<IFont> VelmoButton::ambientFont() const {
    ComPtr<IFont> font;
    if (auto ambient = site_.query<IDispatch>(IID_IDispatch)) {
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
    displayAsDefault_ = false;
    if (auto ambient = site_.query<IDispatch>(IID_IDispatch)) {
        VARIANT value;
        VariantInit(&value);
        DISPPARAMS none{};
        if (SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_DISPLAYASDEFAULT, IID_NULL,
                                      LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value,
                                      nullptr, nullptr)) &&
            SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BOOL))) {
            displayAsDefault_ = value.boolVal != VARIANT_FALSE;
        }
        VariantClear(&value);
    }
}

// Drawing.

FaceInputs VelmoButton::faceInputs() const {
    FaceInputs inputs;
    inputs.backColor = backColor_;
    inputs.foreColor = foreColor_;
    inputs.caption = caption_;
    inputs.showFoucs = showFoucs_;
    inputs.hasFocus = interaction_.fields().hasFocus;
    inputs.hasIcon = hasIcon_;
    inputs.iconBoxWidth = iconBox_.width();
    inputs.lookupSystemColour = lookupSystemColour;
    return inputs;
}

void VelmoButton::paintFace(FaceState state) {
    velmobtn::paintFace(surface_, faceInputs(), state);
    if (viewSink_) {
        viewSink_->OnViewChange(DVASPECT_CONTENT, -1);
    }
}

void VelmoButton::paintRest() {
    paintFace(restingFace(surfaceEnabled_, interaction_.fields().hasFocus));
}

void VelmoButton::applyEnabledLook() {
    if (isOleTrue(enabled_)) {
        if (iconWindow_ != nullptr) {
            EnableWindow(iconWindow_, TRUE);
        }
        setSurfaceEnabled(true);
        iconBox_.clear();
        layoutIcon();
        paintRest();
        return;
    }
    layoutIcon();
    paintFace(FaceDisabled);
    grayIcon();
    surface_.setBackColour(translateColor(kSystemButtonFace, lookupSystemColour));
    if (iconWindow_ != nullptr) {
        EnableWindow(iconWindow_, FALSE);
    }
    setSurfaceEnabled(false);
}

void VelmoButton::layoutIcon() {
    skipOnFailure(
        [&] { hasIcon_ = iconBox_.layout(icon_.get(), iconMaskColor_, surface_.height()); });
}

void VelmoButton::grayIcon() {
    skipOnFailure([&] { iconBox_.gray(); });
}

void VelmoButton::updateAccessKey() {
    if (const auto key = findAccessKey(caption_)) {
        accessKey_ = *key;
        rebuildAccelerators();
        if (site_) {
            if (auto controlSite = site_.query<IOleControlSite>(IID_IOleControlSite)) {
                controlSite->OnControlInfoChanged();
            }
        }
    }
}

// Alt with the key, and with Shift or Ctrl where the keyboard needs them for the character (the
// access key is upper case, so a letter is looked up in lower case). A plain key stays with
// whatever control has the focus. A character the keyboard cannot type gives no table.
void VelmoButton::rebuildAccelerators() {
    if (accelerators_ != nullptr && acceleratorKey_ == accessKey_) {
        return;
    }
    if (accelerators_ != nullptr) {
        DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    acceleratorKey_ = accessKey_;
    const auto lower = static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(accessKey_)))));
    const SHORT scan = VkKeyScanW(lower);
    if (scan == -1) {
        return;
    }
    BYTE flags = FVIRTKEY | FALT;
    if ((HIBYTE(scan) & 1) != 0) {
        flags |= FSHIFT;
    }
    if ((HIBYTE(scan) & 2) != 0) {
        flags |= FCONTROL;
    }
    ACCEL accelerator{flags, static_cast<WORD>(LOBYTE(scan)), 1};
    accelerators_ = CreateAcceleratorTableW(&accelerator, 1);
}

void VelmoButton::applyButtonRegion() {
    if (surfaceWindow_ == nullptr) {
        return;
    }
    const ButtonOutline outline = buttonOutline(surface_.width(), surface_.height());
    std::array<POINT, std::tuple_size_v<ButtonOutline>> points{};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        points[i] = {outline[i].x, outline[i].y};
    }
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
    if (region != nullptr && SetWindowRgn(surfaceWindow_, region, TRUE) == 0) {
        DeleteObject(region);
    }
}

void VelmoButton::showSteps() {
    skipOnFailure([&] { applyEnabledLook(); });
    skipOnFailure([&] { updateAccessKey(); });
    skipOnFailure([&] { applyButtonRegion(); });
}

void VelmoButton::resizeSteps() {
    skipOnFailure([&] { applyEnabledLook(); });
    skipOnFailure([&] { applyButtonRegion(); });
}

// Screen readers.

AccessibleFacts VelmoButton::accessibleFacts() const {
    AccessibleFacts facts;
    facts.window = surfaceWindow_;
    facts.caption = caption_;
    facts.accessKey = accessKey_;
    facts.enabled = isOleTrue(enabled_);
    facts.focused = interaction_.fields().hasFocus;
    facts.pressed = interaction_.fields().isDown;
    facts.shownAsDefault = displayAsDefault_;
    return facts;
}

// The reader's call returns at once; the click follows from the message loop, as the host's
// handler may take its time (a message box, say).
bool VelmoButton::requestDefaultAction() {
    return isOleTrue(enabled_) && surfaceWindow_ != nullptr &&
           PostMessageW(surfaceWindow_, kDefaultActionMessage, 0, 0);
}

LRESULT VelmoButton::answerAccessibleObject(WPARAM flags) {
    if (!accessible_) {
        accessible_ = ButtonAccessible::create(*this);
    }
    return LresultFromObject(__uuidof(IAccessible), flags, accessible_.get());
}

void VelmoButton::announce(DWORD event) const {
    if (surfaceWindow_ != nullptr) {
        NotifyWinEvent(event, surfaceWindow_, OBJID_CLIENT, CHILDID_SELF);
    }
}

// Events and notification. The control holds itself across every call into the container, which
// may release it from a handler.

void VelmoButton::raiseEvent(DISPID id, VARIANTARG* arguments, UINT count) {
    if (frozenEvents_ > 0) {
        return;
    }
    ComPtr<VelmoButtonDual> hold(this);
    for (const ComPtr<IUnknown>& sink : events_.sinks()) {
        auto* dispatch = static_cast<IDispatch*>(sink.get());
        DISPPARAMS parameters{arguments, nullptr, count, 0};
        dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                         nullptr, nullptr);
    }
}

void VelmoButton::notifyChanged(DISPID id) {
    dirty_ = true;
    ComPtr<VelmoButtonDual> hold(this);
    for (const ComPtr<IUnknown>& sink : propertyNotify_.sinks()) {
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
    if (surfaceWindow_ != nullptr) {
        SetTimer(surfaceWindow_, kHoverTimer, kHoverInterval, nullptr);
    }
}

void VelmoButton::stopTimer() {
    if (surfaceWindow_ != nullptr) {
        KillTimer(surfaceWindow_, kHoverTimer);
    }
}

PointerPosition VelmoButton::readPointer() {
    POINT point{};
    if (!GetCursorPos(&point) || surfaceWindow_ == nullptr ||
        !ScreenToClient(surfaceWindow_, &point)) {
        throw ComError(E_FAIL, L"Pointer unavailable");
    }
    return {point.x, point.y};
}

SurfaceSize VelmoButton::surfaceSize() const {
    return {surface_.width(), surface_.height()};
}

// Deactivation while focused: the window that holds the focus goes away without telling the
// handlers, so the control gives the focus back to the container's window and makes sure the
// site and the interaction state know.
void VelmoButton::leaveFocus() {
    if (surfaceWindow_ != nullptr) {
        const HWND focus = GetFocus();
        if (focus != nullptr && (focus == surfaceWindow_ || IsChild(surfaceWindow_, focus))) {
            SetFocus(GetParent(surfaceWindow_));
        }
    }
    if (interaction_.fields().hasFocus) {
        skipOnFailure([&] { interaction_.handleFocusOut(); });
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
    if (width == surface_.width() && height == surface_.height()) {
        return;
    }
    surface_.resize(width, height);
    resizeSteps();
}

} // namespace velmobtn
