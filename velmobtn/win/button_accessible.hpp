#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "com_ptr.hpp"
#include "single_interface_object.hpp"

namespace velmobtn {

// What a screen reader learns of the button, as the control's state is now.
struct AccessibleFacts {
    HWND window = nullptr;  // the surface
    std::u16string caption; // with its access markers
    char16_t accessKey = 0; // 0: none
    bool enabled = false;
    bool focused = false;
    bool pressed = false;
    bool shownAsDefault = false; // the container's DisplayAsDefault
};

// Asks the button for its facts and presses it for a reader.
class AccessibleButton {
  public:
    virtual AccessibleFacts accessibleFacts() const = 0;
    // The default action: one click, as the access key gives it; false when the button cannot.
    virtual bool requestDefaultAction() = 0;

  protected:
    ~AccessibleButton() = default;
};

// The button's IAccessible: a push button named by its caption, answered through WM_GETOBJECT.
// Its identity is taken as __uuidof(IAccessible): the import library's IID_IAccessible is the
// data export of oleacc.dll, which a plain reference reaches only through a code thunk.
// It counts its own references (a reader may hold it longer than the control lives); the control
// detaches it when it goes, and a detached object answers that it is gone.
class ButtonAccessible final : public SingleInterfaceObject<IAccessible> {
  public:
    static ComPtr<ButtonAccessible> create(AccessibleButton& button);
    void detach() { button_ = nullptr; }

    // IAccessible is an IDispatch: the object answers as both.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  private:
    explicit ButtonAccessible(AccessibleButton& button)
        : SingleInterfaceObject<IAccessible>(__uuidof(IAccessible)), button_(&button) {}
    ~ButtonAccessible() override = default;
    // The facts, or a failure for a detached object or a child other than the button itself.
    HRESULT readFacts(const VARIANT& child, AccessibleFacts& facts) const;
    // A text property (none: S_FALSE) or a number property, made from the facts.
    template <typename Text> HRESULT answerText(const VARIANT& child, BSTR* out, Text text) const;
    template <typename Number>
    HRESULT answerNumber(const VARIANT& child, VARIANT* out, Number number) const;
    // The window's standard accessible object, for the parent and navigation.
    ComPtr<IAccessible> standardObject(HWND window) const;

    AccessibleButton* button_;
};

// The state bits a reader is given for these facts.
LONG accessibleState(const AccessibleFacts& facts);

} // namespace velmobtn
