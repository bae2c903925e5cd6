// The control as an MFC dialog's control site uses it: accelerators read through GetControlInfo,
// show and hide through verbs, the focus on deactivation, sinks offered to every point, and the
// library loaded, freed and loaded again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "hosted_button.hpp"
#include "velmobtn/face_painter.hpp"
#include "velmobtn/raster_surface.hpp"

namespace velmobtn_test {
namespace {

bool tableAlive(HACCEL table) {
    return CopyAcceleratorTableW(table, nullptr, 0) > 0;
}

bool focusInside(HWND window) {
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == window || IsChild(window, focus));
}

TEST_F(HostedButton, TheAcceleratorTableStaysTheControlsOwn) {
    host(nullptr);
    for (int change = 0; change < 1000; ++change) {
        ASSERT_EQ(putProperty(container.control(), L"Caption",
                              variantOf(change % 2 == 0 ? L"&Apply" : L"&Browse")),
                  S_OK);
        container.readMnemonics();
    }
    const std::set<HACCEL> handed(container.acceleratorsSeen().begin(),
                                  container.acceleratorsSeen().end());
    EXPECT_GE(container.acceleratorsSeen().size(), 1000U);
    const HACCEL current = container.accelerators();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(tableAlive(current));
    EXPECT_EQ(std::count_if(handed.begin(), handed.end(), tableAlive), 1);
    // The same table again while the key stays.
    container.readMnemonics();
    EXPECT_EQ(container.accelerators(), current);
    container.destroyControl();
    EXPECT_FALSE(tableAlive(current));
}

// A character typed with Shift (on this keyboard layout) is registered with Shift; a letter is not,
// though the access key is its upper case.
TEST_F(HostedButton, AccessCharactersThatNeedShiftAreRegisteredWithShift) {
    host(nullptr);
    const struct {
        const wchar_t* caption;
        wchar_t typed;
    } cases[] = {{L"Go &!", L'!'}, {L"Save &&", L'&'}, {L"E&xit", L'x'}};
    for (const auto& c : cases) {
        ASSERT_EQ(putProperty(container.control(), L"Caption", variantOf(c.caption)), S_OK);
        container.readMnemonics();
        const SHORT scan = VkKeyScanW(c.typed);
        ASSERT_NE(scan, -1);
        const bool shifted = (HIBYTE(scan) & 1) != 0;
        EXPECT_EQ(shifted, c.typed != L'x') << "the layout types '!' and '&' with Shift";
        ACCEL accelerator{};
        ASSERT_EQ(CopyAcceleratorTableW(container.accelerators(), &accelerator, 1), 1);
        EXPECT_EQ(accelerator.key, LOBYTE(scan)) << static_cast<char>(c.typed);
        EXPECT_EQ(accelerator.fVirt, FVIRTKEY | FALT | (shifted ? FSHIFT : 0))
            << static_cast<char>(c.typed);
    }

    // Alt+Shift+1 clicks "Go &!"; Alt+1 does not.
    ASSERT_EQ(putProperty(container.control(), L"Caption", variantOf(L"Go &!")), S_OK);
    container.readMnemonics();
    SetFocus(container.otherButton());
    container.pump(100);
    const WORD key = LOBYTE(VkKeyScanW(L'!'));
    container.recorder.events.clear();
    typeKey(VK_MENU, false);
    typeKey(key, false);
    typeKey(key, true);
    typeKey(VK_MENU, true);
    container.pump(100);
    EXPECT_EQ(
        std::count(container.recorder.events.begin(), container.recorder.events.end(), "Click"), 0);
    typeKey(VK_MENU, false);
    typeKey(VK_SHIFT, false);
    typeKey(key, false);
    typeKey(key, true);
    typeKey(VK_SHIFT, true);
    typeKey(VK_MENU, true);
    container.pump(100);
    EXPECT_EQ(
        std::count(container.recorder.events.begin(), container.recorder.events.end(), "Click"), 1);
}

// A sink that offers IDispatch alone, as generic hosts offer one to every point.
class DispatchOnlySink final : public IDispatch {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        calls.push_back(id);
        return S_OK;
    }
    std::vector<DISPID> calls;
};

// An object with nothing a point could call.
class PlainUnknown final : public IUnknown {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

TEST_F(HostedButton, EachPointTakesOnlySinksItCanCall) {
    host(nullptr);
    IConnectionPointContainer* points = nullptr;
    container.control()->QueryInterface(IID_IConnectionPointContainer,
                                        reinterpret_cast<void**>(&points));
    IEnumConnectionPoints* list = nullptr;
    ASSERT_EQ(points->EnumConnectionPoints(&list), S_OK);
    IConnectionPoint* found[2] = {};
    ULONG fetched = 0;
    ASSERT_EQ(list->Next(2, found, &fetched), S_OK);
    list->Release();
    IConnectionPoint* events = found[0];
    IConnectionPoint* notify = found[1];

    DispatchOnlySink generic;
    PlainUnknown plain;
    DWORD cookie = 99;
    EXPECT_EQ(notify->Advise(&generic, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0U);
    EXPECT_EQ(notify->Advise(&plain, &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(events->Advise(&plain, &cookie), CONNECT_E_CANNOTCONNECT);
    DWORD eventCookie = 0;
    ASSERT_EQ(events->Advise(&generic, &eventCookie), S_OK);

    // Property changes reach the container's own sink only; events reach the generic one too.
    container.recorder.events.clear();
    ASSERT_EQ(putProperty(container.control(), L"Caption", variantOf(L"&Go")), S_OK);
    EXPECT_EQ(container.recorder.events, Events{"changed 0x68030001"});
    EXPECT_EQ(generic.calls, std::vector<DISPID>{});
    IOleControl* control = nullptr;
    container.control()->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&control));
    MSG message{};
    ASSERT_EQ(control->OnMnemonic(&message), S_OK);
    control->Release();
    EXPECT_EQ(generic.calls, std::vector<DISPID>{1});
    EXPECT_EQ(events->Unadvise(eventCookie), S_OK);
    events->Release();
    notify->Release();
    points->Release();
}

velmobtn::RasterSurface restingFace(int width, int height, bool showFocus) {
    velmobtn::RasterSurface face(width, height, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.lookupSystemColour = systemColour;
    inputs.showFoucs = showFocus ? -1 : 0;
    velmobtn::paintFace(face, inputs, velmobtn::FaceNormal);
    return face;
}

TEST_F(HostedButton, DeactivationWhileFocusedTellsTheSiteAndForgetsTheFocus) {
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L""));
    bag.put(L"ShowFoucs", booleanOf(true));
    host(&bag, {40, 40, 100, 64});
    SetFocus(container.controlWindow());
    container.pump(100);
    ASSERT_FALSE(container.siteCalls.empty());
    EXPECT_EQ(container.siteCalls.back(), "OnFocus(1)");
    container.siteCalls.clear();

    IOleInPlaceObject* inPlace = nullptr;
    container.control()->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace));
    ASSERT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    inPlace->Release();
    EXPECT_EQ(std::count(container.siteCalls.begin(), container.siteCalls.end(), "OnFocus(0)"), 1);
    EXPECT_EQ(container.controlWindow(), nullptr);

    // Active again, without the focus: the resting face has no focus frame.
    ASSERT_EQ(container.doVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    leave();
    const velmobtn::RasterSurface expected = restingFace(60, 24, true);
    const FaceComparison shown = compareFace(container.controlWindow(), expected);
    EXPECT_GT(shown.compared, 0);
    EXPECT_EQ(shown.mismatches, std::vector<std::string>{});
    // The focused face would differ: the test sees the frame.
    velmobtn::RasterSurface focused(60, 24, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.lookupSystemColour = systemColour;
    inputs.showFoucs = -1;
    inputs.hasFocus = true;
    velmobtn::paintFace(focused, inputs, velmobtn::FaceFocused);
    EXPECT_FALSE(compareFace(container.controlWindow(), focused).mismatches.empty());
}

// What MFC's site sends for ShowWindow(SW_HIDE) and ShowWindow(SW_SHOW), and the activation verbs
// as OLE documents them.
TEST_F(HostedButton, VerbsHideShowAndActivateAsOleDefinesThem) {
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L""));
    host(&bag, {40, 40, 100, 64});
    const HWND window = container.controlWindow();
    container.siteCalls.clear();

    // Hidden, changed, shown again: the face is the new one, and showing takes no focus.
    ASSERT_EQ(container.doVerb(OLEIVERB_HIDE), S_OK);
    EXPECT_FALSE(IsWindowVisible(window));
    ASSERT_EQ(putProperty(container.control(), L"BackColor",
                          variantOf(static_cast<long>(RGB(90, 150, 90)))),
              S_OK);
    ASSERT_EQ(container.doVerb(OLEIVERB_SHOW), S_OK);
    EXPECT_TRUE(IsWindowVisible(window));
    leave();
    velmobtn::RasterSurface expected(60, 24, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.lookupSystemColour = systemColour;
    inputs.backColor = RGB(90, 150, 90);
    velmobtn::paintFace(expected, inputs, velmobtn::FaceNormal);
    EXPECT_EQ(compareFace(window, expected).mismatches, std::vector<std::string>{});
    EXPECT_FALSE(focusInside(window));
    EXPECT_EQ(container.siteCalls, Events{});

    // UI activation: the site hears of it, the frame gets the active object, the focus comes.
    ASSERT_EQ(container.doVerb(OLEIVERB_UIACTIVATE), S_OK);
    EXPECT_TRUE(focusInside(window));
    EXPECT_EQ(container.siteCalls, (Events{"OnUIActivate", "SetActiveObject(set)", "OnFocus(1)"}));
    container.siteCalls.clear();
    // Hidden while active and focused: no longer active, the focus gone.
    ASSERT_EQ(container.doVerb(OLEIVERB_HIDE), S_OK);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(focusInside(window));
    EXPECT_EQ(container.siteCalls,
              (Events{"SetActiveObject(none)", "OnUIDeactivate", "OnFocus(0)"}));
    container.siteCalls.clear();

    // The primary verb shows and activates with the focus; in-place activation of an active
    // control changes nothing.
    ASSERT_EQ(container.doVerb(OLEIVERB_PRIMARY), S_OK);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(focusInside(window));
    EXPECT_EQ(container.siteCalls, (Events{"OnUIActivate", "SetActiveObject(set)", "OnFocus(1)"}));
    container.siteCalls.clear();
    EXPECT_EQ(container.doVerb(OLEIVERB_INPLACEACTIVATE), S_OK);
    EXPECT_EQ(container.siteCalls, Events{});
    // Another positive verb is taken as the primary one; an unknown negative one is refused.
    EXPECT_EQ(container.doVerb(7), OLEOBJ_S_INVALIDVERB);
    EXPECT_EQ(container.doVerb(OLEIVERB_DISCARDUNDOSTATE), S_OK);
    EXPECT_EQ(container.doVerb(-100), E_NOTIMPL);
    EXPECT_EQ(container.controlWindow(), window);
}

// A host may free the library when no object of it is alive and load it again later.
TEST(Library, LoadsAgainAfterItWasFreed) {
    const auto folder = programFolder().parent_path() / "velmobtn-reload";
    std::filesystem::create_directories(folder);
    const auto copy = folder / L"VelmoBtnAgain.ocx";
    // A copy of an earlier run is replaced (the runtime's overwrite option fails under Wine).
    std::filesystem::remove(copy);
    std::filesystem::copy_file(programFolder() / L"VelmoBtn.ocx", copy);
    for (int round = 0; round < 2; ++round) {
        HMODULE module = LoadLibraryW(copy.c_str());
        ASSERT_NE(module, nullptr);
        auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
        auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
        IClassFactory* factory = nullptr;
        ASSERT_EQ(getClassObject(Library::kButtonClass, IID_IClassFactory,
                                 reinterpret_cast<void**>(&factory)),
                  S_OK);
        {
            TestContainer container;
            ASSERT_EQ(container.create(factory, nullptr, {40, 40, 160, 72}), S_OK);
            EXPECT_EQ(putProperty(container.control(), L"Caption", variantOf(L"再来")), S_OK);
            container.pump(50);
            EXPECT_TRUE(IsWindowVisible(container.controlWindow()));
            WNDCLASSEXW surface{};
            surface.cbSize = sizeof(surface);
            EXPECT_TRUE(GetClassInfoExW(module, L"VelmoButtonSurface", &surface));
        }
        factory->Release();
        EXPECT_EQ(canUnloadNow(), S_OK);
        ASSERT_TRUE(FreeLibrary(module));
        // Its window classes went with it.
        WNDCLASSEXW stale{};
        stale.cbSize = sizeof(stale);
        EXPECT_FALSE(GetClassInfoExW(module, L"VelmoButtonSurface", &stale)) << "round " << round;
        EXPECT_FALSE(GetClassInfoExW(module, L"VelmoButtonIcon", &stale)) << "round " << round;
    }
}

} // namespace
} // namespace velmobtn_test
