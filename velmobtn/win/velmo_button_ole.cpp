#include "velmo_button.hpp"

#include <cmath>

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "snapshot_enumerator.hpp"
#include "velmobtn/ole_boolean.hpp"
#include "window_classes.hpp"

namespace velmobtn {

namespace {

constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                              OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                              OLEMISC_ACTSLIKEBUTTON | OLEMISC_ALIGNABLE |
                              OLEMISC_SETCLIENTSITEFIRST;
constexpr int kHimetricPerInch = 2540;

const wchar_t kSurfaceClass[] = L"VelmoButtonSurface";
const wchar_t kIconClass[] = L"VelmoButtonIcon";

VelmoButton* controlOf(HWND window) {
    return reinterpret_cast<VelmoButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK surfaceProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (VelmoButton* control = controlOf(window)) {
        return control->handleSurfaceMessage(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK iconProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (VelmoButton* control = controlOf(window)) {
        return control->handleIconMessage(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerWindowClasses() {
    static const bool registered = [] {
        WNDCLASSEXW surface{};
        surface.cbSize = sizeof(surface);
        surface.style = CS_DBLCLKS;
        surface.lpfnWndProc = surfaceProcedure;
        surface.hInstance = moduleHandle();
        surface.lpszClassName = kSurfaceClass;
        RegisterClassExW(&surface);
        WNDCLASSEXW icon = surface;
        icon.lpfnWndProc = iconProcedure;
        icon.lpszClassName = kIconClass;
        RegisterClassExW(&icon);
        return true;
    }();
    (void)registered;
}

} // namespace

void unregisterWindowClasses() {
    UnregisterClassW(kSurfaceClass, moduleHandle());
    UnregisterClassW(kIconClass, moduleHandle());
}

namespace {

int pixelsPerInch(bool horizontal) {
    HDC screen = GetDC(nullptr);
    const int perInch = GetDeviceCaps(screen, horizontal ? LOGPIXELSX : LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return perInch;
}

} // namespace

// IOleObject

HRESULT STDMETHODCALLTYPE VelmoButton::SetClientSite(IOleClientSite* site) {
    site_ = ComPtr<IOleClientSite>(site);
    readDisplayAsDefault();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetClientSite(IOleClientSite** site) {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = ComPtr<IOleClientSite>(site_).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetHostNames(LPCOLESTR, LPCOLESTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Close(DWORD) {
    ComPtr<VelmoButtonDual> hold(this);
    InPlaceDeactivate();
    if (adviseHolder_) {
        adviseHolder_->SendOnClose();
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
    if (site != nullptr && !site_) {
        site_ = ComPtr<IOleClientSite>(site);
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
    extent_ = *size;
    setExtentPixels(MulDiv(size->cx, pixelsPerInch(true), kHimetricPerInch),
                    MulDiv(size->cy, pixelsPerInch(false), kHimetricPerInch));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetExtent(DWORD aspect, SIZEL* size) {
    if (size == nullptr) {
        return E_POINTER;
    }
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    *size = extent_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Advise(IAdviseSink* sink, DWORD* connection) {
    return adviseHolder_ ? adviseHolder_->Advise(sink, connection) : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Unadvise(DWORD connection) {
    return adviseHolder_ ? adviseHolder_->Unadvise(connection) : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VelmoButton::EnumAdvise(IEnumSTATDATA** advises) {
    return adviseHolder_ ? adviseHolder_->EnumAdvise(advises) : E_OUTOFMEMORY;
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
        if (surfaceWindow_ == nullptr) {
            if (!site_) {
                return E_UNEXPECTED;
            }
            inPlaceSite_ = site_.query<IOleInPlaceSite>(IID_IOleInPlaceSite);
            if (!inPlaceSite_) {
                return E_NOINTERFACE;
            }
            if (inPlaceSite_->CanInPlaceActivate() != S_OK) {
                return E_FAIL;
            }
            inPlaceSite_->OnInPlaceActivate();
            HWND parent = nullptr;
            throwIfFailed(inPlaceSite_->GetWindow(&parent), L"No container window");
            RECT position{};
            RECT clip{};
            OLEINPLACEFRAMEINFO frameInfo{};
            frameInfo.cb = sizeof(OLEINPLACEFRAMEINFO);
            throwIfFailed(inPlaceSite_->GetWindowContext(frame_.put(), document_.put(), &position,
                                                         &clip, &frameInfo),
                          L"No window context");
            createWindows(parent, position);
            showSteps();
            ShowWindow(surfaceWindow_, SW_SHOWNA);
        } else if (!IsWindowVisible(surfaceWindow_)) {
            showSurface();
        }
        if (activateUi && !uiActive_) {
            uiActive_ = true;
            inPlaceSite_->OnUIActivate();
            auto* active = static_cast<IOleInPlaceActiveObject*>(this);
            if (frame_) {
                frame_->SetActiveObject(active, nullptr);
            }
            if (document_) {
                document_->SetActiveObject(active, nullptr);
            }
        }
        if (activateUi && iconWindow_ != nullptr && IsWindowEnabled(iconWindow_) &&
            GetFocus() != iconWindow_) {
            SetFocus(iconWindow_);
        }
        return S_OK;
    });
}

void VelmoButton::showSurface() {
    showSteps();
    ShowWindow(surfaceWindow_, SW_SHOWNA);
}

// A hidden control keeps no focus: it goes back to the container's window.
void VelmoButton::hideSurface() {
    if (surfaceWindow_ == nullptr) {
        return;
    }
    UIDeactivate();
    leaveFocus();
    ShowWindow(surfaceWindow_, SW_HIDE);
}

void VelmoButton::createWindows(HWND parent, const RECT& position) {
    registerWindowClasses();
    const int width = position.right - position.left;
    const int height = position.bottom - position.top;
    surface_.resize(width, height);
    surfaceWindow_ = CreateWindowExW(
        WS_EX_CONTROLPARENT, kSurfaceClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
        position.left, position.top, width, height, parent, nullptr, moduleHandle(), this);
    if (surfaceWindow_ == nullptr) {
        throw ComError(E_FAIL, L"Cannot create the button window");
    }
    iconWindow_ = CreateWindowExW(0, kIconClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 1,
                                  1, surfaceWindow_, nullptr, moduleHandle(), this);
    surface_.attach(surfaceWindow_);
    iconBox_.attach(iconWindow_);
}

void VelmoButton::destroyWindows() {
    surface_.attach(nullptr);
    iconBox_.attach(nullptr);
    if (surfaceWindow_ != nullptr) {
        HWND window = surfaceWindow_;
        surfaceWindow_ = nullptr;
        iconWindow_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            SetWindowLongPtrW(child, GWLP_USERDATA, 0);
        }
        DestroyWindow(window);
    }
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = surfaceWindow_;
    return surfaceWindow_ != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VelmoButton::InPlaceDeactivate() {
    if (surfaceWindow_ == nullptr) {
        return S_OK;
    }
    ComPtr<VelmoButtonDual> hold(this);
    UIDeactivate();
    leaveFocus();
    destroyWindows();
    frame_.reset();
    document_.reset();
    if (inPlaceSite_) {
        ComPtr<IOleInPlaceSite> site = inPlaceSite_;
        inPlaceSite_.reset();
        site->OnInPlaceDeactivate();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::UIDeactivate() {
    if (uiActive_) {
        uiActive_ = false;
        ComPtr<VelmoButtonDual> hold(this);
        if (frame_) {
            frame_->SetActiveObject(nullptr, nullptr);
        }
        if (document_) {
            document_->SetActiveObject(nullptr, nullptr);
        }
        if (inPlaceSite_) {
            inPlaceSite_->OnUIDeactivate(FALSE);
        }
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::SetObjectRects(LPCRECT position, LPCRECT) {
    if (position == nullptr) {
        return E_POINTER;
    }
    const int width = position->right - position->left;
    const int height = position->bottom - position->top;
    if (surfaceWindow_ != nullptr) {
        SetWindowPos(surfaceWindow_, nullptr, position->left, position->top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    extent_ = {MulDiv(width, kHimetricPerInch, pixelsPerInch(true)),
               MulDiv(height, kHimetricPerInch, pixelsPerInch(false))};
    setExtentPixels(width, height);
    return S_OK;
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

// The table stays the control's: the container reads it and never frees it.
HRESULT STDMETHODCALLTYPE VelmoButton::GetControlInfo(CONTROLINFO* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    info->hAccel = accelerators_;
    info->cAccel = accelerators_ != nullptr ? 1 : 0;
    info->dwFlags = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnMnemonic(MSG* message) {
    if (message == nullptr) {
        return E_POINTER;
    }
    ComPtr<VelmoButtonDual> hold(this);
    try {
        interaction_.handleAccessKey();
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::OnAmbientPropertyChange(DISPID id) {
    if (id == DISPID_AMBIENT_DISPLAYASDEFAULT || id == DISPID_UNKNOWN) {
        readDisplayAsDefault();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::FreezeEvents(BOOL freeze) {
    frozenEvents_ += freeze ? 1 : (frozenEvents_ > 0 ? -1 : 0);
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
    surface_.show(target, area);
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
    viewSink_ = ComPtr<IAdviseSink>(sink);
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
        *sink = ComPtr<IAdviseSink>(viewSink_).detach();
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
    try {
        return ConnectionPointEnumerator::create(static_cast<IConnectionPointContainer*>(this),
                                                 IID_IEnumConnectionPoints,
                                                 {&events_, &propertyNotify_}, points);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE VelmoButton::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (point == nullptr) {
        return E_POINTER;
    }
    *point = nullptr;
    if (IsEqualIID(iid, kVelmoButtonEventsId)) {
        *point = &events_;
    } else if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *point = &propertyNotify_;
    } else {
        return CONNECT_E_NOCONNECTION;
    }
    (*point)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetPages(CAUUID* pages) {
    if (pages == nullptr) {
        return E_POINTER;
    }
    const CLSID list[] = {CLSID_CFontPropPage, CLSID_CColorPropPage, CLSID_CPicturePropPage,
                          kStandardAboutClassId};
    pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(list)));
    if (pages->pElems == nullptr) {
        pages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    pages->cElems = 4;
    for (ULONG i = 0; i < 4; ++i) {
        pages->pElems[i] = list[i];
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VelmoButton::InterfaceSupportsErrorInfo(REFIID iid) {
    return IsEqualIID(iid, kVelmoButtonInterfaceId) ? S_OK : S_FALSE;
}

} // namespace velmobtn
