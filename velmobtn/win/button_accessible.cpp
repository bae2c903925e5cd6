#include "button_accessible.hpp"

#include <optional>

#include "velmobtn/access_key.hpp"

namespace velmobtn {

namespace {

// The default action's name: "press".
const std::u16string kDefaultAction = u"按下";

BSTR copyText(std::u16string_view text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

LONG accessibleState(const AccessibleFacts& facts) {
    LONG state = 0;
    if (facts.enabled) {
        state |= STATE_SYSTEM_FOCUSABLE;
    } else {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (facts.focused) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    if (facts.pressed) {
        state |= STATE_SYSTEM_PRESSED;
    }
    if (facts.shownAsDefault) {
        state |= STATE_SYSTEM_DEFAULT;
    }
    if (facts.window == nullptr || !IsWindowVisible(facts.window)) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

ComPtr<ButtonAccessible> ButtonAccessible::create(AccessibleButton& button) {
    return ComPtr<ButtonAccessible>(new ButtonAccessible(button), false);
}

namespace {

const InterfaceEntry<ButtonAccessible> kAccessibleInterfaces[] = {
    interfaceEntry<ButtonAccessible, IAccessible>(IID_IUnknown),
    interfaceEntry<ButtonAccessible, IAccessible>(IID_IDispatch),
    interfaceEntry<ButtonAccessible, IAccessible>(__uuidof(IAccessible)),
};

} // namespace

HRESULT STDMETHODCALLTYPE ButtonAccessible::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kAccessibleInterfaces, iid, object);
}

// Readers call IAccessible directly; the late-bound route is not offered.
HRESULT STDMETHODCALLTYPE ButtonAccessible::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*,
                                                   VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT ButtonAccessible::readFacts(const VARIANT& child, AccessibleFacts& facts) const {
    if (button_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!isSelf(child)) {
        return E_INVALIDARG;
    }
    facts = button_->accessibleFacts();
    return S_OK;
}

template <typename Text>
HRESULT ButtonAccessible::answerText(const VARIANT& child, BSTR* out, Text text) const {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(child, facts); FAILED(result)) {
        return result;
    }
    const std::optional<std::u16string> answer = text(facts);
    if (!answer) {
        return S_FALSE;
    }
    *out = copyText(*answer);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

template <typename Number>
HRESULT ButtonAccessible::answerNumber(const VARIANT& child, VARIANT* out, Number number) const {
    if (out == nullptr) {
        return E_POINTER;
    }
    VariantInit(out);
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(child, facts); FAILED(result)) {
        return result;
    }
    out->vt = VT_I4;
    out->lVal = number(facts);
    return S_OK;
}

ComPtr<IAccessible> ButtonAccessible::standardObject(HWND window) const {
    ComPtr<IAccessible> standard;
    if (window != nullptr) {
        CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                  reinterpret_cast<void**>(standard.put()));
    }
    return standard;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr) {
        return E_POINTER;
    }
    *parent = nullptr;
    if (button_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    const ComPtr<IAccessible> standard = standardObject(button_->accessibleFacts().window);
    return standard ? standard->get_accParent(parent) : S_FALSE;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accChildCount(LONG* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return button_ == nullptr ? CO_E_OBJNOTCONNECTED : S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accChild(VARIANT, IDispatch** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accName(VARIANT child, BSTR* name) {
    return answerText(child, name, [](const AccessibleFacts& facts) {
        return std::optional(stripAccessMarkers(facts.caption));
    });
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accValue(VARIANT, BSTR* value) {
    if (value != nullptr) {
        *value = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accDescription(VARIANT, BSTR* description) {
    if (description != nullptr) {
        *description = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accRole(VARIANT child, VARIANT* role) {
    return answerNumber(child, role, [](const AccessibleFacts&) { return ROLE_SYSTEM_PUSHBUTTON; });
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accState(VARIANT child, VARIANT* state) {
    return answerNumber(child, state, accessibleState);
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accHelp(VARIANT, BSTR* help) {
    if (help != nullptr) {
        *help = nullptr;
    }
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file != nullptr) {
        *file = nullptr;
    }
    if (topic != nullptr) {
        *topic = 0;
    }
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return answerText(child, shortcut, [](const AccessibleFacts& facts) {
        return facts.accessKey == 0 ? std::optional<std::u16string>()
                                    : std::optional(u"Alt+" + std::u16string(1, facts.accessKey));
    });
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accFocus(VARIANT* child) {
    if (child == nullptr) {
        return E_POINTER;
    }
    VariantInit(child);
    if (button_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (!button_->accessibleFacts().focused) {
        return S_FALSE;
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accSelection(VARIANT* children) {
    if (children != nullptr) {
        VariantInit(children);
    }
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    return answerText(child, action,
                      [](const AccessibleFacts&) { return std::optional(kDefaultAction); });
}

// Taking the focus is the one selection a button knows.
HRESULT STDMETHODCALLTYPE ButtonAccessible::accSelect(LONG flags, VARIANT child) {
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(child, facts); FAILED(result)) {
        return result;
    }
    if (flags != SELFLAG_TAKEFOCUS) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!facts.enabled || facts.window == nullptr) {
        return S_FALSE;
    }
    SetFocus(facts.window);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::accLocation(LONG* left, LONG* top, LONG* width,
                                                        LONG* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
        return E_POINTER;
    }
    *left = *top = *width = *height = 0;
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(child, facts); FAILED(result)) {
        return result;
    }
    RECT area{};
    if (facts.window == nullptr || !GetWindowRect(facts.window, &area)) {
        return S_FALSE;
    }
    *left = area.left;
    *top = area.top;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::accNavigate(LONG direction, VARIANT start,
                                                        VARIANT* end) {
    if (end == nullptr) {
        return E_POINTER;
    }
    VariantInit(end);
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(start, facts); FAILED(result)) {
        return result;
    }
    // A button has no children: first and last child lead nowhere; siblings are the window's.
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        return S_FALSE;
    }
    const ComPtr<IAccessible> standard = standardObject(facts.window);
    return standard ? standard->accNavigate(direction, start, end) : S_FALSE;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (child == nullptr) {
        return E_POINTER;
    }
    VariantInit(child);
    if (button_ == nullptr) {
        return CO_E_OBJNOTCONNECTED;
    }
    const AccessibleFacts facts = button_->accessibleFacts();
    RECT area{};
    if (facts.window == nullptr || !GetWindowRect(facts.window, &area) ||
        !PtInRect(&area, POINT{x, y})) {
        return S_FALSE;
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::accDoDefaultAction(VARIANT child) {
    AccessibleFacts facts;
    if (const HRESULT result = readFacts(child, facts); FAILED(result)) {
        return result;
    }
    return button_->requestDefaultAction() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ButtonAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

} // namespace velmobtn
