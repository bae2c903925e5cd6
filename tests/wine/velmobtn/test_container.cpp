#include "test_container.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace velmobtn_test {

std::string describeHresult(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// MemoryBag

MemoryBag::~MemoryBag() {
    for (auto& entry : values_) {
        VariantClear(&entry.second);
    }
}

HRESULT STDMETHODCALLTYPE MemoryBag::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyBag)) {
        *object = static_cast<IPropertyBag*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE MemoryBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return E_INVALIDARG;
    }
    VariantInit(value);
    return VariantCopy(value, &found->second);
}

HRESULT STDMETHODCALLTYPE MemoryBag::Write(LPCOLESTR name, VARIANT* value) {
    put(name, *value);
    order_.push_back(name);
    return S_OK;
}

void MemoryBag::put(const std::wstring& name, const VARIANT& value) {
    VARIANT& stored = values_[name];
    VariantClear(&stored);
    VariantCopy(&stored, const_cast<VARIANT*>(&value));
}

const VARIANT* MemoryBag::find(const std::wstring& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

// Recorder

HRESULT STDMETHODCALLTYPE Recorder::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
        *object = static_cast<IPropertyNotifySink*>(this);
        return S_OK;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE Recorder::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Recorder::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Recorder::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Recorder::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters,
                                           VARIANT*, EXCEPINFO*, UINT*) {
    static const char* const names[] = {"",          "Click",     "KeyDown", "KeyPress", "KeyUp",
                                        "MouseDown", "MouseMove", "MouseUp", "MouseOut", "MouseIn"};
    const std::string name = id >= 1 && id <= 9 ? names[id] : "event " + std::to_string(id);
    std::ostringstream text;
    text << name;
    if (parameters != nullptr && parameters->cArgs > 0) {
        text << "(";
        for (UINT i = parameters->cArgs; i-- > 0;) {
            const VARIANTARG& argument = parameters->rgvarg[i];
            if (argument.vt == (VT_I2 | VT_BYREF)) {
                text << *argument.piVal;
            } else if (argument.vt == (VT_R4 | VT_BYREF)) {
                text << *argument.pfltVal;
            } else {
                text << "?vt" << argument.vt;
            }
            text << (i > 0 ? "," : ")");
        }
    }
    events.push_back(text.str());
    const auto handler = handlers.find(name);
    if (handler != handlers.end()) {
        handler->second(parameters);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Recorder::OnChanged(DISPID id) {
    char text[32];
    std::snprintf(text, sizeof(text), "changed 0x%08lX", static_cast<unsigned long>(id));
    events.push_back(text);
    return S_OK;
}

// TestContainer

namespace {

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TestContainer::TestContainer() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = formProcedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = L"VelmoTestForm";
    RegisterClassExW(&form);
    form_ = CreateWindowExW(WS_EX_CONTROLPARENT, L"VelmoTestForm", L"VelmoButton test form",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 460, 300, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(form_, SW_SHOW);
    UpdateWindow(form_);
    FONTDESC description{sizeof(FONTDESC),
                         const_cast<LPOLESTR>(L"SimSun"),
                         {90000, 0},
                         FW_NORMAL,
                         GB2312_CHARSET,
                         FALSE,
                         FALSE,
                         FALSE};
    OleCreateFontIndirect(&description, IID_IFont, reinterpret_cast<void**>(&ambientFont_));
}

TestContainer::~TestContainer() {
    destroyControl();
    if (ambientFont_ != nullptr) {
        ambientFont_->Release();
    }
    DestroyWindow(form_);
}

HRESULT TestContainer::create(IClassFactory* factory, MemoryBag* bag, RECT position) {
    position_ = position;
    HRESULT result =
        factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control_));
    if (FAILED(result)) {
        return result;
    }
    IOleObject* object = nullptr;
    control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object));
    object->SetClientSite(static_cast<IOleClientSite*>(this));

    IConnectionPointContainer* points = nullptr;
    control_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points));
    IProvideClassInfo2* classInfo = nullptr;
    control_->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo));
    GUID events{};
    classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
    classInfo->Release();
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(points->FindConnectionPoint(events, &point))) {
        point->Advise(static_cast<IDispatch*>(&recorder), &eventCookie_);
        point->Release();
    }
    if (SUCCEEDED(points->FindConnectionPoint(IID_IPropertyNotifySink, &point))) {
        point->Advise(static_cast<IPropertyNotifySink*>(&recorder), &notifyCookie_);
        point->Release();
    }
    points->Release();

    IPersistPropertyBag* persist = nullptr;
    control_->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    result = bag == nullptr ? persist->InitNew() : persist->Load(bag, nullptr);
    persist->Release();

    object->Release();
    // As MFC's site creates a visible control: activated in place, then shown.
    doVerb(OLEIVERB_INPLACEACTIVATE);
    doVerb(OLEIVERB_SHOW);
    readMnemonics();
    other_ = CreateWindowExW(0, L"BUTTON", L"Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                             position.left, position.bottom + 20, 80, 24, form_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    pump(50);
    return result;
}

void TestContainer::destroyControl() {
    if (control_ == nullptr) {
        return;
    }
    IUnknown* control = control_;
    control_ = nullptr;
    IOleObject* object = nullptr;
    if (SUCCEEDED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)))) {
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
        object->Release();
    }
    control->Release();
    if (other_ != nullptr) {
        DestroyWindow(other_);
        other_ = nullptr;
    }
}

HRESULT TestContainer::doVerb(LONG verb) {
    IOleObject* object = nullptr;
    if (control_ == nullptr ||
        FAILED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)))) {
        return E_UNEXPECTED;
    }
    const HRESULT result =
        object->DoVerb(verb, nullptr, static_cast<IOleClientSite*>(this), 0, form_, &position_);
    object->Release();
    return result;
}

HRESULT STDMETHODCALLTYPE TestContainer::OnPosRectChange(LPCRECT position) {
    if (position == nullptr || control_ == nullptr) {
        return E_INVALIDARG;
    }
    siteCalls.push_back("OnPosRectChange(" + std::to_string(position->right - position->left) +
                        "," + std::to_string(position->bottom - position->top) + ")");
    position_ = *position;
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(
            control_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
        inPlace->SetObjectRects(&position_, &position_);
        inPlace->Release();
    }
    return S_OK;
}

HWND TestContainer::controlWindow() const {
    HWND window = nullptr;
    IOleWindow* ole = nullptr;
    if (control_ != nullptr &&
        SUCCEEDED(control_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&ole)))) {
        ole->GetWindow(&window);
        ole->Release();
    }
    return window;
}

void TestContainer::readMnemonics() {
    mnemonics_.clear();
    IOleControl* control = nullptr;
    if (control_ == nullptr ||
        FAILED(control_->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)))) {
        return;
    }
    CONTROLINFO info{};
    info.cb = sizeof(info);
    controlFlags_ = 0;
    if (SUCCEEDED(control->GetControlInfo(&info))) {
        controlFlags_ = info.dwFlags;
    }
    // The table stays the control's: a container copies it and never frees it.
    accelerators_ = info.hAccel;
    if (info.hAccel != nullptr) {
        acceleratorsSeen_.push_back(info.hAccel);
        mnemonics_.resize(static_cast<std::size_t>(info.cAccel));
        CopyAcceleratorTableW(info.hAccel, mnemonics_.data(), info.cAccel);
    }
    control->Release();
}

bool TestContainer::isRoleKey(const MSG& message) const {
    if (message.message != WM_KEYDOWN || control_ == nullptr) {
        return false;
    }
    const bool enter = message.wParam == VK_RETURN && role_ == ButtonRole::Default;
    const bool escape = message.wParam == VK_ESCAPE && role_ == ButtonRole::Cancel;
    if (!enter && !escape) {
        return false;
    }
    // A focused control that uses the key itself keeps it.
    const HWND window = controlWindow();
    const bool focused = window != nullptr && (GetFocus() == window || IsChild(window, GetFocus()));
    if (focused && (controlFlags_ & (enter ? CTRLINFO_EATS_RETURN : CTRLINFO_EATS_ESCAPE)) != 0) {
        return false;
    }
    // Only a control that says it can act as a button takes either role.
    IOleObject* object = nullptr;
    DWORD status = 0;
    if (SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)))) {
        object->GetMiscStatus(DVASPECT_CONTENT, &status);
        object->Release();
    }
    return (status & OLEMISC_ACTSLIKEBUTTON) != 0;
}

void TestContainer::deliverMnemonic(MSG& message) {
    IOleControl* control = nullptr;
    if (SUCCEEDED(control_->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control)))) {
        control->OnMnemonic(&message);
        control->Release();
    }
}

void TestContainer::pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_SYSKEYDOWN && control_ != nullptr &&
                std::any_of(mnemonics_.begin(), mnemonics_.end(), [&](const ACCEL& accel) {
                    const bool shift = GetKeyState(VK_SHIFT) < 0;
                    const bool control = GetKeyState(VK_CONTROL) < 0;
                    return (accel.fVirt & FALT) != 0 && accel.key == message.wParam &&
                           ((accel.fVirt & FSHIFT) != 0) == shift &&
                           ((accel.fVirt & FCONTROL) != 0) == control;
                })) {
                deliverMnemonic(message);
                continue;
            }
            if (isRoleKey(message)) {
                deliverMnemonic(message);
                continue;
            }
            if (!IsDialogMessageW(form_, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

HRESULT STDMETHODCALLTYPE TestContainer::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceFrame) || IsEqualIID(iid, IID_IOleInPlaceUIWindow)) {
        *object = static_cast<IOleInPlaceFrame*>(this);
    } else if (IsEqualIID(iid, IID_IOleControlSite)) {
        *object = static_cast<IOleControlSite*>(this);
    } else if (IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetContainer(IOleContainer** container) {
    *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetWindow(HWND* window) {
    *window = form_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetWindowContext(IOleInPlaceFrame** frame,
                                                          IOleInPlaceUIWindow** document,
                                                          LPRECT position, LPRECT clip,
                                                          LPOLEINPLACEFRAMEINFO info) {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    *document = nullptr;
    *position = position_;
    *clip = position_;
    info->fMDIApp = FALSE;
    info->hwndFrame = form_;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestContainer::OnControlInfoChanged() {
    readMnemonics();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetExtendedControl(IDispatch** control) {
    *control = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestContainer::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestContainer::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*,
                                                VARIANT* result, EXCEPINFO*, UINT*) {
    if (result != nullptr && id == DISPID_AMBIENT_DISPLAYASDEFAULT) {
        VariantInit(result);
        result->vt = VT_BOOL;
        result->boolVal = displayAsDefault_ ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (id != DISPID_AMBIENT_FONT || result == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    VariantInit(result);
    result->vt = VT_DISPATCH;
    return ambientFont_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&result->pdispVal));
}

} // namespace velmobtn_test
