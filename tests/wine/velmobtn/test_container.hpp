#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmobtn_test {

// A property bag in memory that remembers what was written, in order.
class MemoryBag final : public IPropertyBag {
  public:
    ~MemoryBag();
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override;

    void put(const std::wstring& name, const VARIANT& value);
    std::vector<std::wstring> keys() const { return order_; }
    const VARIANT* find(const std::wstring& name) const;

  private:
    std::map<std::wstring, VARIANT> values_;
    std::vector<std::wstring> order_;
};

// The events the control raised and the properties it said had changed, as text:
// "MouseDown(1,0,5,4)", "Click", "changed 0x68030001".
class Recorder final : public IDispatch, public IPropertyNotifySink {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters,
                                     VARIANT*, EXCEPINFO*, UINT*) override;
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

    std::vector<std::string> events;
    // Runs inside the named event's handler, after it is recorded; may change the arguments.
    std::map<std::string, std::function<void(DISPPARAMS*)>> handlers;
};

// The part a form gives a button: Enter clicks its default button, Escape its cancel button.
enum class ButtonRole { None, Default, Cancel };

// A form window of our own that hosts one control in place, with ambient properties, a property
// bag, an event sink and a second button after the control in tab order. It behaves as MFC's
// control site does: it shows and hides the control through the SHOW and HIDE verbs, reads the
// control's accelerators through GetControlInfo (the table stays the control's) and records what
// the control tells it as a site.
class TestContainer final : public IOleClientSite,
                            public IOleInPlaceSite,
                            public IOleInPlaceFrame,
                            public IOleControlSite,
                            public IDispatch {
  public:
    TestContainer();
    ~TestContainer();

    // Creates the control from the library's own class factory, then a new instance (bag ==
    // nullptr) or one loaded from the bag; returns the load's result.
    HRESULT create(IClassFactory* factory, MemoryBag* bag, RECT position);
    void destroyControl();
    IUnknown* control() const { return control_; }
    HWND form() const { return form_; }
    HWND otherButton() const { return other_; }
    HWND controlWindow() const;
    DWORD eventCookie() const { return eventCookie_; }
    DWORD notifyCookie() const { return notifyCookie_; }
    void setButtonRole(ButtonRole role) { role_ = role; }
    // The ambient DisplayAsDefault that the form answers.
    void setDisplayAsDefault(bool shown) { displayAsDefault_ = shown; }
    HRESULT doVerb(LONG verb);
    // The table of the last GetControlInfo and every table the control handed out.
    HACCEL accelerators() const { return accelerators_; }
    const std::vector<HACCEL>& acceleratorsSeen() const { return acceleratorsSeen_; }
    void readMnemonics();
    Recorder recorder;
    // What the control told its site: "OnFocus(1)", "OnUIActivate", "SetActiveObject(none)", ...
    std::vector<std::string> siteCalls;

    // Runs the form's message loop for a while, as a form would: dialog navigation, the control's
    // mnemonics, and Enter or Escape for a control that acts as the default or cancel button.
    void pump(DWORD milliseconds);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, IOleInPlaceSite, IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override {
        siteCalls.push_back("OnUIActivate");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override {
        siteCalls.push_back("OnUIDeactivate");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override {
        siteCalls.push_back("OnInPlaceDeactivate");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    // As a form designer: the control gets the rectangle it asks for.
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
        return INPLACE_E_NOTOOLSPACE;
    }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR) override {
        siteCalls.push_back(active != nullptr ? "SetActiveObject(set)" : "SetActiveObject(none)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IOleControlSite
    HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override;
    HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** control) override;
    HRESULT STDMETHODCALLTYPE TransformCoords(POINTL*, POINTF*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnFocus(BOOL gotFocus) override {
        siteCalls.push_back(gotFocus ? "OnFocus(1)" : "OnFocus(0)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { return E_NOTIMPL; }

    // IDispatch: the ambient properties; the font and DisplayAsDefault are offered.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

    IFont* ambientFont() const { return ambientFont_; }

  private:
    // Whether the key, pressed while the form is active, belongs to the control as a button role.
    bool isRoleKey(const MSG& message) const;
    void deliverMnemonic(MSG& message);

    HWND form_ = nullptr;
    HWND other_ = nullptr;
    IUnknown* control_ = nullptr;
    IFont* ambientFont_ = nullptr;
    RECT position_{};
    DWORD eventCookie_ = 0;
    DWORD notifyCookie_ = 0;
    std::vector<ACCEL> mnemonics_;
    HACCEL accelerators_ = nullptr;
    std::vector<HACCEL> acceleratorsSeen_;
    bool displayAsDefault_ = false;
    DWORD controlFlags_ = 0;
    ButtonRole role_ = ButtonRole::None;
};

std::string describeHresult(HRESULT result);

} // namespace velmobtn_test
