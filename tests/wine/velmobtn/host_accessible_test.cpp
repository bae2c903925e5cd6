// The button as a screen reader sees it: the IAccessible that its window answers through
// WM_GETOBJECT, read with oleacc's AccessibleObjectFromWindow, and the events it raises.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "hosted_button.hpp"

namespace velmobtn_test {
namespace {

VARIANT self() {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

IAccessible* accessibleOf(HWND window) {
    IAccessible* accessible = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    return accessible;
}

std::wstring textOf(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*),
                    IAccessible* accessible) {
    BSTR text = nullptr;
    const HRESULT result = (accessible->*read)(self(), &text);
    std::wstring copy =
        result == S_OK && text != nullptr ? std::wstring(text, SysStringLen(text)) : L"<none>";
    SysFreeString(text);
    return copy;
}

LONG stateOf(IAccessible* accessible) {
    VARIANT state;
    VariantInit(&state);
    EXPECT_EQ(accessible->get_accState(self(), &state), S_OK);
    return state.vt == VT_I4 ? state.lVal : -1;
}

// Events raised for the control's window, recorded out of context while the form pumps.
std::vector<std::tuple<DWORD, HWND, LONG, LONG>> raised;

void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
    raised.emplace_back(event, window, object, child);
}

TEST_F(HostedButton, ScreenReadersReadTheButton) {
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L"确定(&Y)"));
    host(&bag);
    const HWND window = container.controlWindow();
    IAccessible* accessible = accessibleOf(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(textOf(&IAccessible::get_accName, accessible), L"确定(Y)");
    EXPECT_EQ(textOf(&IAccessible::get_accKeyboardShortcut, accessible), L"Alt+Y");
    EXPECT_EQ(textOf(&IAccessible::get_accDefaultAction, accessible), L"按下");
    VARIANT role;
    VariantInit(&role);
    ASSERT_EQ(accessible->get_accRole(self(), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    LONG count = -1;
    EXPECT_EQ(accessible->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(accessible->accLocation(&left, &top, &width, &height, self()), S_OK);
    const POINT corner = screenPoint(window, 0, 0);
    EXPECT_EQ(std::make_tuple(left, top, width, height),
              std::make_tuple(corner.x, corner.y, 120L, 32L));

    // The states follow focus, press and the enabled flag.
    EXPECT_EQ(stateOf(accessible), STATE_SYSTEM_FOCUSABLE);
    SetFocus(window);
    container.pump(100);
    EXPECT_EQ(stateOf(accessible), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    typeKey(VK_SPACE, false);
    container.pump(100);
    EXPECT_EQ(stateOf(accessible),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_PRESSED);
    typeKey(VK_SPACE, true);
    container.pump(100);
    SetFocus(container.otherButton());
    container.pump(100);
    ASSERT_EQ(putProperty(container.control(), L"Enabled", booleanOf(false)), S_OK);
    EXPECT_EQ(stateOf(accessible), STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(accessible->accDoDefaultAction(self()), E_FAIL);
    ASSERT_EQ(putProperty(container.control(), L"Enabled", booleanOf(true)), S_OK);

    // The container's DisplayAsDefault, read when it says it changed.
    container.setDisplayAsDefault(true);
    IOleControl* control = nullptr;
    container.control()->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control));
    EXPECT_EQ(stateOf(accessible) & STATE_SYSTEM_DEFAULT, 0);
    ASSERT_EQ(control->OnAmbientPropertyChange(DISPID_AMBIENT_DISPLAYASDEFAULT), S_OK);
    EXPECT_EQ(stateOf(accessible), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT);
    container.setDisplayAsDefault(false);
    ASSERT_EQ(control->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);
    EXPECT_EQ(stateOf(accessible), STATE_SYSTEM_FOCUSABLE);
    control->Release();

    // The default action is one click, as a mouse click gives, once the form pumps.
    container.pump(100);
    container.recorder.events.clear();
    EXPECT_EQ(accessible->accDoDefaultAction(self()), S_OK);
    container.pump(100);
    EXPECT_EQ(withoutMoves(container.recorder.events), Events{"Click"});

    // The icon box, which holds the focus, answers for the button too.
    HWND icon = GetWindow(window, GW_CHILD);
    ASSERT_NE(icon, nullptr);
    IAccessible* fromIcon = accessibleOf(icon);
    ASSERT_NE(fromIcon, nullptr);
    EXPECT_EQ(textOf(&IAccessible::get_accName, fromIcon), L"确定(Y)");
    fromIcon->Release();

    // A reader holding the object after the control is gone learns that it is gone.
    container.destroyControl();
    BSTR name = nullptr;
    EXPECT_TRUE(FAILED(accessible->get_accName(self(), &name)));
    accessible->Release();
}

TEST_F(HostedButton, ReadersHearOfCaptionAndEnabledChanges) {
    host(nullptr);
    const HWND window = container.controlWindow();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, recordEvent,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    raised.clear();
    ASSERT_EQ(putProperty(container.control(), L"Caption", variantOf(L"新名字")), S_OK);
    ASSERT_EQ(putProperty(container.control(), L"Enabled", booleanOf(false)), S_OK);
    container.pump(100);
    UnhookWinEvent(hook);
    const auto ours = [&](DWORD event) {
        return std::count(raised.begin(), raised.end(),
                          std::make_tuple(event, window, static_cast<LONG>(OBJID_CLIENT),
                                          static_cast<LONG>(CHILDID_SELF)));
    };
    EXPECT_EQ(ours(EVENT_OBJECT_NAMECHANGE), 1);
    EXPECT_EQ(ours(EVENT_OBJECT_STATECHANGE), 1);
    IAccessible* accessible = accessibleOf(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(textOf(&IAccessible::get_accName, accessible), L"新名字");
    EXPECT_EQ(textOf(&IAccessible::get_accKeyboardShortcut, accessible), L"<none>");
    accessible->Release();
}

} // namespace
} // namespace velmobtn_test
