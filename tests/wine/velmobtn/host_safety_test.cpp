// What Office's and script hosts' safety settings ask of a control before they load and script
// it: IObjectSafety, and the component categories in the registry.
#include <windows.h>

#include <comcat.h>
#include <gtest/gtest.h>
#include <objsafe.h>

#include "control_library.hpp"

namespace velmobtn_test {
namespace {

const CLSID kButton = {
    0x19868A01, 0xA177, 0x4E78, {0xA9, 0xC8, 0x65, 0xAE, 0x2D, 0xCB, 0xCD, 0xDE}};

TEST(Safety, TheControlIsSafeForScriptingAndInitialisation) {
    IUnknown* control = nullptr;
    ASSERT_EQ(library().factory()->CreateInstance(nullptr, IID_IUnknown,
                                                  reinterpret_cast<void**>(&control)),
              S_OK);
    IObjectSafety* safety = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
    const DWORD both = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    // As Internet Explorer and Office ask: the caller's side on IDispatch, the data's on the
    // persistence interfaces.
    const struct {
        const IID* iid;
        DWORD option;
    } asks[] = {{&IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER},
                {&IID_IPersistPropertyBag, INTERFACESAFE_FOR_UNTRUSTED_DATA},
                {&IID_IPersistStreamInit, INTERFACESAFE_FOR_UNTRUSTED_DATA}};
    for (const auto& ask : asks) {
        DWORD supported = 0;
        DWORD enabled = 0;
        ASSERT_EQ(safety->GetInterfaceSafetyOptions(*ask.iid, &supported, &enabled), S_OK);
        EXPECT_EQ(supported, both);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(*ask.iid, ask.option, ask.option), S_OK);
        safety->GetInterfaceSafetyOptions(*ask.iid, &supported, &enabled);
        EXPECT_EQ(enabled & ask.option, ask.option);
    }
    // An option it does not know, and an interface it does not have, are refused.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 0x100, 0x100), E_FAIL);
    DWORD supported = 1;
    DWORD enabled = 1;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IClassFactory, &supported, &enabled),
              E_NOINTERFACE);
    EXPECT_EQ(supported, 0U);
    safety->Release();
    control->Release();
}

// The registered class belongs to the three categories, as the component categories manager
// reads them; unregistered, it belongs to none.
TEST(Safety, RegistrationRecordsTheComponentCategories) {
    auto server = [](const char* name) {
        return reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(GetProcAddress(library().module(), name)));
    };
    ICatInformation* categories = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatInformation, reinterpret_cast<void**>(&categories)),
              S_OK);
    CATID implemented[] = {CATID_Control, CATID_SafeForScripting, CATID_SafeForInitializing};
    ASSERT_EQ(server("DllRegisterServer")(), S_OK);
    for (CATID& category : implemented) {
        EXPECT_EQ(categories->IsClassOfCategories(kButton, 1, &category, 0, nullptr), S_OK);
    }
    ASSERT_EQ(server("DllUnregisterServer")(), S_OK);
    EXPECT_EQ(categories->IsClassOfCategories(kButton, 1, &implemented[0], 0, nullptr), S_FALSE);
    categories->Release();
}

} // namespace
} // namespace velmobtn_test
