#include "velmo_button.hpp"

#include <array>
#include <new>

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "interface_map.hpp"
#include "velmobtn/access_key.hpp"
#include "velmobtn/attempt_step.hpp"
#include "velmobtn/button_outline.hpp"
#include "velmobtn/himetric.hpp"
#include "velmobtn/ole_boolean.hpp"
#include "winkit/dpi_scaling.hpp"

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
    typeInfo_ = loadTypeInfo(kVelmoButton2InterfaceId);
    classInfo_ = loadTypeInfo(kVelmoButtonClassId);
    CreateOleAdviseHolder(links_.adviseHolder.put());
    const winkit::ScreenDpi screen = winkit::readScreenDpiBothWays();
    surface_.extent = kInitialExtent;
    surface_.face.resize(himetricToPixels(surface_.extent.cx, screen.across),
                         himetricToPixels(surface_.extent.cy, screen.down));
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

namespace {

using Entry = InterfaceEntry<VelmoButton>;

const Entry kButtonInterfaces[] = {
    interfaceEntry<VelmoButton, VelmoButtonDual2>(IID_IUnknown),
    interfaceEntry<VelmoButton, VelmoButtonDual2>(IID_IDispatch),
    interfaceEntry<VelmoButton, VelmoButtonDual2>(kVelmoButtonInterfaceId),
    interfaceEntry<VelmoButton, VelmoButtonDual2>(kVelmoButton2InterfaceId),
    interfaceEntry<VelmoButton, IOleObject>(IID_IOleObject),
    interfaceEntry<VelmoButton, IOleInPlaceObject>(IID_IOleWindow),
    interfaceEntry<VelmoButton, IOleInPlaceObject>(IID_IOleInPlaceObject),
    interfaceEntry<VelmoButton, IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject),
    interfaceEntry<VelmoButton, IOleControl>(IID_IOleControl),
    interfaceEntry<VelmoButton, IPersistPropertyBag>(IID_IPersist),
    interfaceEntry<VelmoButton, IPersistPropertyBag>(IID_IPersistPropertyBag),
    interfaceEntry<VelmoButton, IPersistStreamInit>(IID_IPersistStreamInit),
    interfaceEntry<VelmoButton, IViewObject2>(IID_IViewObject),
    interfaceEntry<VelmoButton, IViewObject2>(IID_IViewObject2),
    interfaceEntry<VelmoButton, IProvideClassInfo2>(IID_IProvideClassInfo),
    interfaceEntry<VelmoButton, IProvideClassInfo2>(IID_IProvideClassInfo2),
    interfaceEntry<VelmoButton, IConnectionPointContainer>(IID_IConnectionPointContainer),
    interfaceEntry<VelmoButton, ISpecifyPropertyPages>(IID_ISpecifyPropertyPages),
    interfaceEntry<VelmoButton, ISupportErrorInfo>(IID_ISupportErrorInfo),
    interfaceEntry<VelmoButton, IObjectSafety>(IID_IObjectSafety),
};

} // namespace

HRESULT STDMETHODCALLTYPE VelmoButton::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kButtonInterfaces, iid, object);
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
    return DispInvoke(static_cast<VelmoButtonDual2*>(this), typeInfo_.get(), id, flags, parameters,
                      result, exception, argumentError);
}

// Properties: each getter and setter forwards to the one of its kind, and a setter's steps after
// storing the value are its row's in the property table.

HRESULT STDMETHODCALLTYPE VelmoButton::get_Font(IFontDisp** font) {
    if (font == nullptr) {
        return E_POINTER;
    }
    *font = nullptr;
    return properties_.font()
               ? properties_.font()->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(font))
               : S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::putref_Font(IFontDisp* font) {
    return changeProperty(PropertyId::Font, [&] {
        ComPtr<IFont> given;
        if (font != nullptr) {
            throwIfFailed(font->QueryInterface(IID_IFont, reinterpret_cast<void**>(given.put())),
                          L"Invalid property value");
        }
        setSurfaceFont(given.get());
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_ForeColor(OLE_COLOR* colour) {
    return getNumber(PropertyId::ForeColor, colour);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_ForeColor(OLE_COLOR colour) {
    return putNumber(PropertyId::ForeColor, static_cast<std::int32_t>(colour));
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_MouseIcon(IPictureDisp** icon) {
    return getPicture(PropertyId::MouseIcon, icon);
}
HRESULT STDMETHODCALLTYPE VelmoButton::putref_MouseIcon(IPictureDisp* icon) {
    return putPicture(PropertyId::MouseIcon, icon);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_MousePointer(short* pointer) {
    return getNumber(PropertyId::MousePointer, pointer);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_MousePointer(short pointer) {
    return putNumber(PropertyId::MousePointer, pointer);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_Enabled(VARIANT_BOOL* enabled) {
    return getNumber(PropertyId::Enabled, enabled);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_Enabled(VARIANT_BOOL enabled) {
    return putNumber(PropertyId::Enabled, enabled);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_ShowFoucs(VARIANT_BOOL* show) {
    return getNumber(PropertyId::ShowFoucs, show);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_ShowFoucs(VARIANT_BOOL show) {
    return putNumber(PropertyId::ShowFoucs, show);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_Icon(IPictureDisp** icon) {
    return getPicture(PropertyId::Icon, icon);
}
HRESULT STDMETHODCALLTYPE VelmoButton::putref_Icon(IPictureDisp* icon) {
    return putPicture(PropertyId::Icon, icon);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_IconMaskColor(OLE_COLOR* colour) {
    return getNumber(PropertyId::IconMaskColor, colour);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_IconMaskColor(OLE_COLOR colour) {
    return putNumber(PropertyId::IconMaskColor, static_cast<std::int32_t>(colour));
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_Caption(BSTR* caption) {
    return getText(PropertyId::Caption, caption);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_Caption(BSTR caption) {
    return putText(PropertyId::Caption, caption);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_BackColor(OLE_COLOR* colour) {
    return getNumber(PropertyId::BackColor, colour);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_BackColor(OLE_COLOR colour) {
    return putNumber(PropertyId::BackColor, static_cast<std::int32_t>(colour));
}

HRESULT STDMETHODCALLTYPE VelmoButton::get_WordWrap(VARIANT_BOOL* wrap) {
    return getNumber(PropertyId::WordWrap, wrap);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_WordWrap(VARIANT_BOOL wrap) {
    return putNumber(PropertyId::WordWrap, wrap);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_AutoSize(VARIANT_BOOL* size) {
    return getNumber(PropertyId::AutoSize, size);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_AutoSize(VARIANT_BOOL size) {
    return putNumber(PropertyId::AutoSize, size);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_ToolTipText(BSTR* text) {
    return getText(PropertyId::ToolTipText, text);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_ToolTipText(BSTR text) {
    return putText(PropertyId::ToolTipText, text);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_TakeFocusOnClick(VARIANT_BOOL* take) {
    return getNumber(PropertyId::TakeFocusOnClick, take);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_TakeFocusOnClick(VARIANT_BOOL take) {
    return putNumber(PropertyId::TakeFocusOnClick, take);
}
HRESULT STDMETHODCALLTYPE VelmoButton::get_IconPosition(short* position) {
    return getNumber(PropertyId::IconPosition, position);
}
HRESULT STDMETHODCALLTYPE VelmoButton::put_IconPosition(short position) {
    return putNumber(PropertyId::IconPosition, position);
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

template <typename Number> HRESULT VelmoButton::getNumber(PropertyId id, Number* value) const {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = static_cast<Number>(properties_.number(id));
    return S_OK;
}

HRESULT VelmoButton::getText(PropertyId id, BSTR* text) const {
    if (text == nullptr) {
        return E_POINTER;
    }
    const std::u16string& stored = properties_.text(id);
    *text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(stored.data()),
                              static_cast<UINT>(stored.size()));
    return *text == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT VelmoButton::getPicture(PropertyId id, IPictureDisp** picture) const {
    if (picture == nullptr) {
        return E_POINTER;
    }
    *picture = ComPtr<IPictureDisp>(properties_.picture(id)).detach();
    return S_OK;
}

HRESULT VelmoButton::putNumber(PropertyId id, std::int32_t value) {
    return changeProperty(id, [&] { storeNumber(id, value); });
}

HRESULT VelmoButton::putText(PropertyId id, BSTR text) {
    return changeProperty(id, [&] {
        properties_.texts[PersistedProperties::slot(id)].assign(
            reinterpret_cast<const char16_t*>(text != nullptr ? text : L""), SysStringLen(text));
    });
}

HRESULT VelmoButton::putPicture(PropertyId id, IPictureDisp* picture) {
    return changeProperty(id, [&] { properties_.setPicture(id, picture); });
}

template <typename Store> HRESULT VelmoButton::changeProperty(PropertyId id, Store&& store) {
    return guardCall(kVelmoButtonInterfaceId, [&] {
        store();
        applyChangeSteps(propertyRow(id));
        return S_OK;
    });
}

void VelmoButton::storeNumber(PropertyId id, std::int32_t value) {
    const PropertyRow& row = propertyRow(id);
    if (row.accepts != nullptr && !row.accepts(value)) {
        throw ComError(kInvalidPropertyValue, L"Invalid property value");
    }
    properties_.numbers[PersistedProperties::slot(id)] = value;
}

void VelmoButton::applyChangeSteps(const PropertyRow& row) {
    const std::uint32_t steps = row.steps;
    const bool enabled = isOleTrue(properties_.enabled());
    if (steps & kNotify) {
        notifyChanged(row.dispid);
    }
    if (steps & kSetSurfaceForeColour) {
        surface_.face.setForeColour(properties_.colour(row.id));
    }
    if (steps & kCopyPointerToIcon) {
        if (row.kind == PropertyKind::Picture) {
            surface_.iconMouseIcon = ComPtr<IPictureDisp>(properties_.picture(row.id));
        } else {
            surface_.iconMousePointer = static_cast<short>(properties_.number(row.id));
        }
    }
    if (steps & kApplyEnabledLook) {
        applyEnabledLook();
    }
    if (steps & kAnnounceState) {
        announce(EVENT_OBJECT_STATECHANGE);
    }
    if (steps & kLayoutIcon) {
        layoutIcon();
    }
    if (steps & (kPaintRestOrGrayIcon | kPaintRestOrDisabledIcon)) {
        if (enabled) {
            paintRest();
        } else {
            grayIcon();
            if (steps & kPaintRestOrDisabledIcon) {
                paintFace(FaceDisabled);
            }
        }
    }
    if (steps & kPaintRest) {
        paintRest();
    }
    if (steps & kUpdateAccessKey) {
        updateAccessKey();
    }
    if (steps & kAnnounceName) {
        announce(EVENT_OBJECT_NAMECHANGE);
    }
    if (steps & kUpdateToolTip) {
        surface_.toolTip.setText(properties_.text(row.id));
    }
    if (steps & kFitSize) {
        fitSize();
    }
}

// The surface's font, pointer and enabled flag.

void VelmoButton::setSurfaceFont(IFont* font) {
    properties_.setFont(font);
    surface_.fontWatch.watch(font);
    selectSurfaceFont();
}

void VelmoButton::selectSurfaceFont() {
    HFONT handle = nullptr;
    if (properties_.font()) {
        properties_.font()->get_hFont(&handle);
    }
    surface_.face.setFont(handle);
}

// The font object tells of the edit while the edit's call is still running: nothing may fail back
// into it.
void VelmoButton::applyFontEdit() {
    ComPtr<VelmoButtonDual> hold(this);
    attemptStep([&] {
        selectSurfaceFont();
        applyChangeSteps(propertyRow(PropertyId::Font));
    });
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
    inputs.backColor = properties_.colour(PropertyId::BackColor);
    inputs.foreColor = properties_.colour(PropertyId::ForeColor);
    inputs.caption = properties_.text(PropertyId::Caption);
    inputs.showFoucs = properties_.boolean(PropertyId::ShowFoucs);
    inputs.hasFocus = interaction_.fields().hasFocus;
    inputs.hasIcon = surface_.hasIcon;
    inputs.iconBoxWidth = surface_.iconBox.width();
    inputs.iconBoxHeight = surface_.iconBox.height();
    inputs.wordWrap = isOleTrue(properties_.boolean(PropertyId::WordWrap));
    inputs.iconPlace = static_cast<IconPlace>(properties_.number(PropertyId::IconPosition));
    inputs.lookupSystemColour = lookupSystemColour;
    inputs.highContrast = highContrastOn();
    inputs.measure = captionMeasure();
    return inputs;
}

bool VelmoButton::highContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

ButtonLayoutInputs VelmoButton::layoutInputs() const {
    ButtonLayoutInputs inputs;
    inputs.width = surface_.face.width();
    inputs.height = surface_.face.height();
    inputs.caption = properties_.text(PropertyId::Caption);
    inputs.wordWrap = isOleTrue(properties_.boolean(PropertyId::WordWrap));
    inputs.iconPlace = static_cast<IconPlace>(properties_.number(PropertyId::IconPosition));
    inputs.hasIcon = surface_.hasIcon;
    inputs.iconBoxWidth = surface_.iconBox.width();
    inputs.iconBoxHeight = surface_.iconBox.height();
    return inputs;
}

MeasureText VelmoButton::captionMeasure() const {
    return [this](std::u16string_view text) { return surface_.face.measureCaption(text); };
}

void VelmoButton::placeIconBox() {
    if (surface_.hasIcon) {
        const ButtonLayout layout = layoutButton(layoutInputs(), captionMeasure());
        surface_.iconBox.moveTo(layout.iconLeft, layout.iconTop);
    }
}

// The container decides: an in-place container is asked for the new rectangle and answers with
// SetObjectRects; otherwise the control takes the size and tells the view sink.
void VelmoButton::fitSize() {
    if (!isOleTrue(properties_.boolean(PropertyId::AutoSize))) {
        return;
    }
    const TextExtent size = fittingSize(layoutInputs(), captionMeasure());
    if (size.width == surface_.face.width() && size.height == surface_.face.height()) {
        return;
    }
    RECT position{};
    if (links_.inPlaceSite && surface_.window.window() != nullptr &&
        GetWindowRect(surface_.window.window(), &position)) {
        MapWindowPoints(nullptr, GetParent(surface_.window.window()),
                        reinterpret_cast<POINT*>(&position), 2);
        position.right = position.left + size.width;
        position.bottom = position.top + size.height;
        links_.inPlaceSite->OnPosRectChange(&position);
        return;
    }
    const winkit::ScreenDpi screen = winkit::readScreenDpiBothWays();
    surface_.extent = {pixelsToHimetric(size.width, screen.across),
                       pixelsToHimetric(size.height, screen.down)};
    setExtentPixels(size.width, size.height);
    tellViewChanged();
}

void VelmoButton::paintFace(FaceState state) {
    surface_.toolTip.setPressed(state == FacePressed);
    placeIconBox();
    velmobtn::paintFace(surface_.face, faceInputs(), state);
    tellViewChanged();
}

void VelmoButton::paintRest() {
    placeIconBox();
    velmobtn::paintRest(surface_.face, faceInputs(), surface_.enabled);
    tellViewChanged();
}

void VelmoButton::tellViewChanged() {
    if (links_.viewSink) {
        links_.viewSink->OnViewChange(DVASPECT_CONTENT, -1);
    }
}

void VelmoButton::applyEnabledLook() {
    if (isOleTrue(properties_.enabled())) {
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
        surface_.hasIcon = surface_.iconBox.layout(properties_.picture(PropertyId::Icon),
                                                   properties_.colour(PropertyId::IconMaskColor),
                                                   surface_.face.height());
        placeIconBox();
    });
}

void VelmoButton::grayIcon() {
    attemptStep([&] { surface_.iconBox.gray(); });
}

void VelmoButton::updateAccessKey() {
    if (const auto key = findAccessKey(properties_.text(PropertyId::Caption))) {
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
    facts.caption = properties_.text(PropertyId::Caption);
    facts.accessKey = accessKey_.key();
    facts.enabled = isOleTrue(properties_.enabled());
    facts.focused = interaction_.fields().hasFocus;
    facts.pressed = interaction_.fields().isDown;
    facts.shownAsDefault = links_.displayAsDefault;
    return facts;
}

// The reader's call returns at once; the click follows from the message loop, as the host's
// handler may take its time (a message box, say).
bool VelmoButton::requestDefaultAction() {
    return isOleTrue(properties_.enabled()) && surface_.window.window() != nullptr &&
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
