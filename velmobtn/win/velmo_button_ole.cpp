#include "velmo_button.hpp"

#include <vector>

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "snapshot_enumerator.hpp"
#include "velmobtn/himetric.hpp"
#include "velmobtn/ole_boolean.hpp"
#include "winkit/dpi_scaling.hpp"

namespace velmobtn {

namespace {

constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                              OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                              OLEMISC_ACTSLIKEBUTTON | OLEMISC_ALIGNABLE |
                              OLEMISC_SETCLIENTSITEFIRST;

} // namespace

// IOleObject

HRESULT STDMETHODCALLTYPE VelmoButton::SetClientSite(IOleClientSite* site) {
    links_.site = ComPtr<IOleClientSite>(site);
    readDisplayAsDefault();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetClientSite(IOleClientSite** site) {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = ComPtr<IOleClientSite>(links_.site).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetHostNames(LPCOLESTR, LPCOLESTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Close(DWORD) {
    ComPtr<VelmoButtonDual> hold(this);
    InPlaceDeactivate();
    if (links_.adviseHolder) {
        links_.adviseHolder->SendOnClose();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetMoniker(DWORD, IMoniker*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker != nullptr) {
        *moniker = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::InitFromData(IDataObject*, BOOL, DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetClipboardData(DWORD, IDataObject** data) {
    if (data != nullptr) {
        *data = nullptr;
    }
    return E_NOTIMPL;
}

// The verbs as OLE defines them for an in-place object: the primary verb (and any other positive
// verb, which is treated as primary) and UIACTIVATE activate with the user interface and the
// focus; SHOW and INPLACEACTIVATE activate without taking the focus; HIDE removes the control from
// view (a container's ShowWindow sends HIDE and SHOW).
HRESULT STDMETHODCALLTYPE VelmoButton::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND,
                                              LPCRECT) {
    if (site != nullptr && !links_.site) {
        links_.site = ComPtr<IOleClientSite>(site);
    }
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_UIACTIVATE:
        return activateInPlace(true);
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
        return activateInPlace(false);
    case OLEIVERB_HIDE:
        hideSurface();
        return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
        // The control keeps no undo state.
        return S_OK;
    default:
        if (verb > 0) {
            const HRESULT result = activateInPlace(true);
            return FAILED(result) ? result : OLEOBJ_S_INVALIDVERB;
        }
        return E_NOTIMPL;
    }
}

HRESULT STDMETHODCALLTYPE VelmoButton::EnumVerbs(IEnumOLEVERB** verbs) {
    if (verbs != nullptr) {
        *verbs = nullptr;
    }
    return OLE_S_USEREG;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Update() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::IsUpToDate() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetUserClassID(CLSID* classId) {
    return GetClassID(classId);
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetUserType(DWORD form, LPOLESTR* type) {
    return OleRegGetUserType(kVelmoButtonClassId, form, type);
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetExtent(DWORD aspect, SIZEL* size) {
    if (size == nullptr) {
        return E_POINTER;
    }
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    return guardCall(IID_IOleObject, [&] {
        const winkit::ScreenDpi screen = winkit::readScreenDpiBothWays();
        const std::int32_t width = himetricToPixels(size->cx, screen.across);
        const std::int32_t height = himetricToPixels(size->cy, screen.down);
        surface_.extent = *size;
        setExtentPixels(width, height);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetExtent(DWORD aspect, SIZEL* size) {
    if (size == nullptr) {
        return E_POINTER;
    }
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    *size = surface_.extent;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Advise(IAdviseSink* sink, DWORD* connection) {
    return links_.adviseHolder ? links_.adviseHolder->Advise(sink, connection) : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Unadvise(DWORD connection) {
    return links_.adviseHolder ? links_.adviseHolder->Unadvise(connection) : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VelmoButton::EnumAdvise(IEnumSTATDATA** advises) {
    return links_.adviseHolder ? links_.adviseHolder->EnumAdvise(advises) : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetMiscStatus(DWORD, DWORD* status) {
    if (status == nullptr) {
        return E_POINTER;
    }
    *status = kMiscStatus;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetColorScheme(LOGPALETTE*) {
    return E_NOTIMPL;
}

// In-place activation: the surface becomes a child window of the container's window.

HRESULT VelmoButton::activateInPlace(bool activateUi) {
    return guardCall(IID_IOleObject, [&]() -> HRESULT {
        ComPtr<VelmoButtonDual> hold(this);
        if (surface_.window.window() == nullptr) {
            if (!links_.site) {
                return E_UNEXPECTED;
            }
            links_.inPlaceSite = links_.site.query<IOleInPlaceSite>(IID_IOleInPlaceSite);
            if (!links_.inPlaceSite) {
                return E_NOINTERFACE;
            }
            if (links_.inPlaceSite->CanInPlaceActivate() != S_OK) {
                return E_FAIL;
            }
            links_.inPlaceSite->OnInPlaceActivate();
            HWND parent = nullptr;
            throwIfFailed(links_.inPlaceSite->GetWindow(&parent), L"No container window");
            RECT position{};
            RECT clip{};
            OLEINPLACEFRAMEINFO frameInfo{};
            frameInfo.cb = sizeof(OLEINPLACEFRAMEINFO);
            throwIfFailed(links_.inPlaceSite->GetWindowContext(links_.frame.put(),
                                                               links_.document.put(), &position,
                                                               &clip, &frameInfo),
                          L"No window context");
            createWindows(parent, position);
            showSteps();
            ShowWindow(surface_.window.window(), SW_SHOWNA);
        } else if (!IsWindowVisible(surface_.window.window())) {
            showSurface();
        }
        if (activateUi && !links_.uiActive) {
            links_.uiActive = true;
            links_.inPlaceSite->OnUIActivate();
            auto* active = static_cast<IOleInPlaceActiveObject*>(this);
            if (links_.frame) {
                links_.frame->SetActiveObject(active, nullptr);
            }
            if (links_.document) {
                links_.document->SetActiveObject(active, nullptr);
            }
        }
        if (activateUi && surface_.iconWindow.window() != nullptr &&
            IsWindowEnabled(surface_.iconWindow.window()) &&
            GetFocus() != surface_.iconWindow.window()) {
            SetFocus(surface_.iconWindow.window());
        }
        return S_OK;
    });
}

void VelmoButton::showSurface() {
    showSteps();
    ShowWindow(surface_.window.window(), SW_SHOWNA);
}

// A hidden control keeps no focus: it goes back to the container's window.
void VelmoButton::hideSurface() {
    if (surface_.window.window() == nullptr) {
        return;
    }
    UIDeactivate();
    leaveFocus();
    ShowWindow(surface_.window.window(), SW_HIDE);
}

void VelmoButton::createWindows(HWND parent, const RECT& position) {
    surface_.face.resize(position.right - position.left, position.bottom - position.top);
    if (!surface_.window.create(parent, position)) {
        throw ComError(E_FAIL, L"Cannot create the button window");
    }
    surface_.iconWindow.create(surface_.window.window());
    surface_.toolTip.attach(surface_.window.window(), surface_.iconWindow.window());
    surface_.toolTip.setText(properties_.text(PropertyId::ToolTipText));
    surface_.face.attach(surface_.window.window());
    surface_.iconBox.attach(surface_.iconWindow.window());
}

// The windows hear nothing of their own destruction: the control may be half gone by then.
void VelmoButton::destroyWindows() {
    surface_.toolTip.attach(nullptr, nullptr);
    surface_.face.attach(nullptr);
    surface_.iconBox.attach(nullptr);
    surface_.iconWindow.detachWindow();
    if (HWND window = surface_.window.detachWindow()) {
        DestroyWindow(window);
    }
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = surface_.window.window();
    return surface_.window.window() != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

// A container that destroyed its window first has taken the surface with it; its site still
// hears of the deactivation.
HRESULT STDMETHODCALLTYPE VelmoButton::InPlaceDeactivate() {
    if (surface_.window.window() == nullptr && !links_.inPlaceSite) {
        return S_OK;
    }
    ComPtr<VelmoButtonDual> hold(this);
    UIDeactivate();
    leaveFocus();
    destroyWindows();
    links_.frame.reset();
    links_.document.reset();
    if (links_.inPlaceSite) {
        ComPtr<IOleInPlaceSite> site = links_.inPlaceSite;
        links_.inPlaceSite.reset();
        site->OnInPlaceDeactivate();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::UIDeactivate() {
    if (links_.uiActive) {
        links_.uiActive = false;
        ComPtr<VelmoButtonDual> hold(this);
        if (links_.frame) {
            links_.frame->SetActiveObject(nullptr, nullptr);
        }
        if (links_.document) {
            links_.document->SetActiveObject(nullptr, nullptr);
        }
        if (links_.inPlaceSite) {
            links_.inPlaceSite->OnUIDeactivate(FALSE);
        }
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetObjectRects(LPCRECT position, LPCRECT) {
    if (position == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IOleInPlaceObject, [&] {
        const int width = position->right - position->left;
        const int height = position->bottom - position->top;
        const winkit::ScreenDpi screen = winkit::readScreenDpiBothWays();
        const SIZEL extent{pixelsToHimetric(width, screen.across),
                           pixelsToHimetric(height, screen.down)};
        if (surface_.window.window() != nullptr) {
            SetWindowPos(surface_.window.window(), nullptr, position->left, position->top, width,
                         height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        surface_.extent = extent;
        setExtentPixels(width, height);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::ReactivateAndUndo() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::TranslateAccelerator(LPMSG) {
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnFrameWindowActivate(BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnDocWindowActivate(BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::EnableModeless(BOOL) {
    return S_OK;
}

// IOleControl: the access key reaches the control as a mnemonic.

HRESULT STDMETHODCALLTYPE VelmoButton::GetControlInfo(CONTROLINFO* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    info->hAccel = accessKey_.table();
    info->cAccel = accessKey_.table() != nullptr ? 1 : 0;
    info->dwFlags = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnMnemonic(MSG* message) {
    if (message == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IOleControl, [&] {
        ComPtr<VelmoButtonDual> hold(this);
        interaction_.handleAccessKey();
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnAmbientPropertyChange(DISPID id) {
    if (id == DISPID_AMBIENT_DISPLAYASDEFAULT || id == DISPID_UNKNOWN) {
        readDisplayAsDefault();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::FreezeEvents(BOOL freeze) {
    links_.frozenEvents += freeze ? 1 : (links_.frozenEvents > 0 ? -1 : 0);
    return S_OK;
}

// IViewObject2: the face as last painted.

HRESULT STDMETHODCALLTYPE VelmoButton::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC,
                                            HDC target, LPCRECTL bounds, LPCRECTL,
                                            BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    if (target == nullptr || bounds == nullptr) {
        return E_INVALIDARG;
    }
    const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
    surface_.face.show(target, area);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                                   LOGPALETTE** colours) {
    if (colours != nullptr) {
        *colours = nullptr;
    }
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Freeze(DWORD, LONG, void*, DWORD*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Unfreeze(DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetAdvise(DWORD, DWORD, IAdviseSink* sink) {
    links_.viewSink = ComPtr<IAdviseSink>(sink);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects != nullptr) {
        *aspects = DVASPECT_CONTENT;
    }
    if (flags != nullptr) {
        *flags = 0;
    }
    if (sink != nullptr) {
        *sink = ComPtr<IAdviseSink>(links_.viewSink).detach();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) {
    return GetExtent(aspect, size);
}

// IProvideClassInfo2, IConnectionPointContainer, ISpecifyPropertyPages, ISupportErrorInfo

HRESULT STDMETHODCALLTYPE VelmoButton::GetClassInfo(ITypeInfo** info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    *info = ComPtr<ITypeInfo>(classInfo_).detach();
    return *info != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetGUID(DWORD kind, GUID* guid) {
    if (guid == nullptr) {
        return E_POINTER;
    }
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = kVelmoButtonEventsId;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::EnumConnectionPoints(IEnumConnectionPoints** points) {
    return guardCall(IID_IConnectionPointContainer, [&] {
        return ConnectionPointEnumerator::create(static_cast<IConnectionPointContainer*>(this),
                                                 IID_IEnumConnectionPoints,
                                                 {&links_.events, &links_.propertyNotify}, points);
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (point == nullptr) {
        return E_POINTER;
    }
    *point = nullptr;
    if (IsEqualIID(iid, kVelmoButtonEventsId)) {
        *point = &links_.events;
    } else if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *point = &links_.propertyNotify;
    } else {
        return CONNECT_E_NOCONNECTION;
    }
    (*point)->AddRef();
    return S_OK;
}

// The stock pages the properties' rows name, then the about page.
HRESULT STDMETHODCALLTYPE VelmoButton::GetPages(CAUUID* pages) {
    if (pages == nullptr) {
        return E_POINTER;
    }
    pages->cElems = 0;
    const std::vector<PropertyPage> stock = stockPagesInUse();
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * (stock.size() + 1)));
    if (pages->pElems == nullptr) {
        return E_OUTOFMEMORY;
    }
    for (const PropertyPage page : stock) {
        pages->pElems[pages->cElems++] = page == PropertyPage::Font     ? CLSID_CFontPropPage
                                         : page == PropertyPage::Colour ? CLSID_CColorPropPage
                                                                        : CLSID_CPicturePropPage;
    }
    pages->pElems[pages->cElems++] = kStandardAboutClassId;
    return S_OK;
}

namespace {

constexpr DWORD kSafeOptions =
    INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

} // namespace

HRESULT STDMETHODCALLTYPE VelmoButton::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported,
                                                                 DWORD* enabled) {
    if (supported == nullptr || enabled == nullptr) {
        return E_POINTER;
    }
    *supported = 0;
    *enabled = 0;
    ComPtr<IUnknown> found;
    if (FAILED(QueryInterface(iid, reinterpret_cast<void**>(found.put())))) {
        return E_NOINTERFACE;
    }
    *supported = kSafeOptions;
    *enabled = safetyOptions_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetInterfaceSafetyOptions(REFIID iid, DWORD mask,
                                                                 DWORD enabled) {
    ComPtr<IUnknown> found;
    if (FAILED(QueryInterface(iid, reinterpret_cast<void**>(found.put())))) {
        return E_NOINTERFACE;
    }
    if ((mask & ~kSafeOptions) != 0) {
        return E_FAIL;
    }
    safetyOptions_ = (safetyOptions_ & ~mask) | (enabled & mask);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::InterfaceSupportsErrorInfo(REFIID iid) {
    return IsEqualIID(iid, kVelmoButtonInterfaceId) || IsEqualIID(iid, kVelmoButton2InterfaceId)
               ? S_OK
               : S_FALSE;
}

} // namespace velmobtn
