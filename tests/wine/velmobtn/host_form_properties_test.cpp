// The properties of the library's version 1.1 as a form designer uses them: each one set on a new
// button, seen on the face or in its behaviour, saved with the form and seen again in a fresh
// button loaded from it. Forms saved before these properties existed load unchanged, and a form
// saved now keeps every earlier value where earlier readers find it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosted_button.hpp"
#include "screen_capture.hpp"

namespace velmobtn_test {
namespace {

// Rows of the face whose caption area shows dark (caption) pixels.
int inkRows(const winauto::RgbImage& face) {
    int rows = 0;
    for (int y = 3; y < face.height - 3; ++y) {
        for (int x = 6; x < face.width - 6; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * face.width + x) * 3;
            if (face.pixels[at] < 80 && face.pixels[at + 1] < 80 && face.pixels[at + 2] < 80) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

RECT clientRect(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

// PicIcon's place inside the surface.
RECT iconBoxRect(HWND surface) {
    RECT box{};
    HWND icon = FindWindowExW(surface, nullptr, L"VelmoButtonIcon", nullptr);
    GetWindowRect(icon, &box);
    MapWindowPoints(nullptr, surface, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

struct ToolTipSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK findToolTip(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ToolTipSearch*>(parameter);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND toolTipOf(HWND surface) {
    // A popup's owner is a top-level window.
    ToolTipSearch search{GetAncestor(surface, GA_ROOT), nullptr};
    EnumWindows(findToolTip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tip shown over the surface, or nothing while none is shown.
std::wstring shownTip(HWND surface) {
    HWND tip = toolTipOf(surface);
    if (tip == nullptr || !IsWindowVisible(tip)) {
        return L"";
    }
    wchar_t text[256] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = surface;
    info.uId = reinterpret_cast<UINT_PTR>(surface);
    info.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
    return text;
}

class FormProperties;

struct FormCase {
    const char* name;
    const wchar_t* key;
    VARIANT value;
    const wchar_t* caption;
    RECT place;
    bool withIcon;
    bool changesFace;
    // What the designer sees, checked on the new button and again on the reloaded one.
    void (*seen)(FormProperties&, TestContainer&);
};

class FormProperties : public HostedButton {
  protected:
    void hover(int x, int y, DWORD milliseconds) {
        const POINT at = screenPoint(container.controlWindow(), x, y);
        movePointer(at.x, at.y);
        container.pump(milliseconds);
    }
    // The face before the property was set, with the same caption.
    winauto::RgbImage before;
    void click(int x, int y) {
        hover(x, y, 60);
        pressButton(MOUSEEVENTF_LEFTDOWN);
        container.pump(30);
        pressButton(MOUSEEVENTF_LEFTUP);
        container.pump(60);
    }
    friend struct Checks;
};

struct Checks {
    static void wrapped(FormProperties& test, TestContainer& form) {
        // Eight characters on a narrow button: two lines of text where there was one.
        EXPECT_GT(inkRows(faceOf(form)), inkRows(test.before) * 3 / 2);
    }
    static void autoSized(FormProperties&, TestContainer& form) {
        const RECT area = clientRect(form.controlWindow());
        EXPECT_GT(area.right, 60) << "the caption did not fit";
        EXPECT_LT(area.bottom, 60);
    }
    static void iconAbove(FormProperties&, TestContainer& form) {
        const RECT area = clientRect(form.controlWindow());
        const RECT box = iconBoxRect(form.controlWindow());
        EXPECT_NEAR(box.left, (area.right - (box.right - box.left)) / 2, 1);
        EXPECT_LT(box.top, (area.bottom - (box.bottom - box.top)) / 2 - 4);
    }
    static void iconRight(FormProperties&, TestContainer& form) {
        const RECT area = clientRect(form.controlWindow());
        const RECT box = iconBoxRect(form.controlWindow());
        EXPECT_GT(box.left, area.right / 2);
    }
    static void tipShown(FormProperties& test, TestContainer& form) {
        test.hover(30, 12, 1500);
        EXPECT_EQ(shownTip(form.controlWindow()), L"复制到剪贴板");
        // Not while the button is pressed.
        pressButton(MOUSEEVENTF_LEFTDOWN);
        form.pump(200);
        EXPECT_EQ(shownTip(form.controlWindow()), L"");
        pressButton(MOUSEEVENTF_LEFTUP);
        test.leave();
    }
    static void focusStays(FormProperties& test, TestContainer& form) {
        SetFocus(form.otherButton());
        form.recorder.events.clear();
        test.click(30, 12);
        test.leave();
        EXPECT_EQ(GetFocus(), form.otherButton());
        EXPECT_NE(std::find(form.recorder.events.begin(), form.recorder.events.end(), "Click"),
                  form.recorder.events.end());
    }
};

TEST_F(FormProperties, EachNewPropertyIsDrawnSavedAndReloaded) {
    const FormCase cases[] = {
        {"WordWrap",
         L"WordWrap",
         booleanOf(true),
         L"复制粘贴剪切撤销",
         {40, 40, 110, 100},
         false,
         true,
         Checks::wrapped},
        {"AutoSize",
         L"AutoSize",
         booleanOf(true),
         L"自动调整大小的按钮",
         {40, 40, 100, 100},
         false,
         true,
         Checks::autoSized},
        {"IconPosition above",
         L"IconPosition",
         shortOf(2),
         L"图标",
         {40, 40, 140, 110},
         true,
         true,
         Checks::iconAbove},
        {"IconPosition right",
         L"IconPosition",
         shortOf(1),
         L"图标",
         {40, 40, 160, 80},
         true,
         true,
         Checks::iconRight},
        {"ToolTipText",
         L"ToolTipText",
         variantOf(L"复制到剪贴板"),
         L"复制",
         {40, 40, 120, 66},
         false,
         false,
         Checks::tipShown},
        {"TakeFocusOnClick",
         L"TakeFocusOnClick",
         booleanOf(false),
         L"复制",
         {40, 40, 120, 66},
         false,
         false,
         Checks::focusStays},
    };
    IPictureDisp* icon = makeIconPicture();
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        host(nullptr, c.place);
        IUnknown* control = container.control();
        ASSERT_EQ(putProperty(control, L"Caption", variantOf(c.caption)), S_OK);
        if (c.withIcon) {
            icon->AddRef(); // the call takes one reference
            ASSERT_EQ(putProperty(control, L"Icon", pictureVariant(icon), true), S_OK);
        }
        before = faceOf(container);
        container.recorder.events.clear();
        VARIANT value;
        VariantInit(&value);
        VariantCopy(&value, const_cast<VARIANT*>(&c.value)); // the call clears its value
        ASSERT_EQ(putProperty(control, c.key, value), S_OK);
        ASSERT_FALSE(container.recorder.events.empty());
        EXPECT_EQ(container.recorder.events.front().rfind("changed 0x680300", 0), 0U);
        leave();
        c.seen(*this, container);
        const winauto::RgbImage designed = faceOf(container);
        if (c.changesFace) {
            EXPECT_FALSE(sameImage(before, designed)) << "the face did not change";
        }
        saveScreenshot(container.form(), (std::string("form-") + c.name).c_str());
        MemoryBag bag = savedBag(control);
        ASSERT_NE(bag.find(c.key), nullptr);
        RECT place{};
        GetWindowRect(container.controlWindow(), &place);
        MapWindowPoints(nullptr, container.form(), reinterpret_cast<POINT*>(&place), 2);
        container.destroyControl();

        host(&bag, place);
        leave();
        VARIANT reloaded = getProperty(container.control(), c.key);
        EXPECT_EQ(VarCmp(&reloaded, const_cast<VARIANT*>(&c.value), LOCALE_USER_DEFAULT, 0),
                  static_cast<HRESULT>(VARCMP_EQ));
        VariantClear(&reloaded);
        c.seen(*this, container);
        EXPECT_TRUE(sameImage(designed, faceOf(container)));
        container.destroyControl();
    }
    icon->Release();
    for (const FormCase& c : cases) {
        VariantClear(const_cast<VARIANT*>(&c.value));
    }
}

// The keyboard still focuses a button that does not take the focus on a click.
TEST_F(FormProperties, TabStillFocusesAButtonThatIgnoresClicksForFocus) {
    host(nullptr);
    ASSERT_EQ(putProperty(container.control(), L"TakeFocusOnClick", booleanOf(false)), S_OK);
    SetFocus(container.otherButton());
    typeKey(VK_TAB, false);
    typeKey(VK_TAB, true);
    container.pump(100);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == container.controlWindow() || IsChild(container.controlWindow(), focus));
}

// A form hands the system's colour changes on to its controls: the face takes the new button-face
// colour at once (high contrast changes the colours the same way).
TEST_F(FormProperties, TheFaceFollowsAChangeOfTheSystemsColours) {
    host(nullptr);
    const int element = COLOR_BTNFACE;
    const COLORREF original = GetSysColor(element);
    const COLORREF changed = RGB(30, 140, 90);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    SendMessageW(container.controlWindow(), WM_SYSCOLORCHANGE, 0, 0);
    const winauto::RgbImage shown = faceOf(container);
    SetSysColors(1, &element, &original);
    const std::size_t at = (static_cast<std::size_t>(16) * shown.width + 10) * 3;
    EXPECT_EQ(RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]), changed);
    SendMessageW(container.controlWindow(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    const winauto::RgbImage back = faceOf(container);
    EXPECT_EQ(RGB(back.pixels[at], back.pixels[at + 1], back.pixels[at + 2]), original);
}

// AutoSize follows later caption changes, growing and shrinking.
TEST_F(FormProperties, AutoSizeFollowsTheCaption) {
    host(nullptr, {40, 40, 100, 70});
    IUnknown* control = container.control();
    ASSERT_EQ(putProperty(control, L"Caption", variantOf(L"短")), S_OK);
    ASSERT_EQ(putProperty(control, L"AutoSize", booleanOf(true)), S_OK);
    const LONG narrow = clientRect(container.controlWindow()).right;
    ASSERT_EQ(putProperty(control, L"Caption", variantOf(L"一个更长一些的标题")), S_OK);
    const LONG wide = clientRect(container.controlWindow()).right;
    EXPECT_GT(wide, narrow + 40);
    ASSERT_EQ(putProperty(control, L"Caption", variantOf(L"短")), S_OK);
    EXPECT_EQ(clientRect(container.controlWindow()).right, narrow);
    // Values outside the four places are refused.
    EXPECT_TRUE(FAILED(putProperty(control, L"IconPosition", shortOf(4))));
    EXPECT_EQ(getProperty(control, L"IconPosition").iVal, 0);
}

// The saved stream of a form of the library's version 1.0 (hex text, as that control wrote it).
std::vector<unsigned char> savedForm(const char* name) {
    std::ifstream file(std::string(VELMOBTN_FORMS_DIR) + "/" + name);
    std::vector<unsigned char> bytes;
    std::string pair;
    char digit = 0;
    while (file >> digit) {
        pair += digit;
        if (pair.size() == 2) {
            bytes.push_back(static_cast<unsigned char>(std::stoi(pair, nullptr, 16)));
            pair.clear();
        }
    }
    return bytes;
}

std::vector<unsigned char> streamBytes(IStream* stream) {
    STATSTG status{};
    stream->Stat(&status, STATFLAG_NONAME);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

IStream* streamOf(const std::vector<unsigned char>& bytes) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

IUnknown* loadedFromStream(IStream* stream) {
    IUnknown* control = nullptr;
    library().factory()->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
    IPersistStreamInit* persist = nullptr;
    control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
    EXPECT_EQ(persist->Load(stream), S_OK);
    persist->Release();
    return control;
}

std::vector<unsigned char> savedStream(IUnknown* control) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    IPersistStreamInit* persist = nullptr;
    control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
    EXPECT_EQ(persist->Save(stream, TRUE), S_OK);
    persist->Release();
    std::vector<unsigned char> bytes = streamBytes(stream);
    stream->Release();
    return bytes;
}

// The values of a saved stream in order: name, variant type, and the value as text.
struct StoredEntry {
    std::wstring name;
    int type;
    std::wstring value;
    friend bool operator==(const StoredEntry&, const StoredEntry&) = default;
};

std::vector<StoredEntry> readEntries(const std::vector<unsigned char>& bytes) {
    std::size_t at = 0;
    const auto number = [&](std::size_t size) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size && at + i < bytes.size(); ++i) {
            value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        }
        at += size;
        return value;
    };
    const auto text = [&] {
        std::wstring read(number(4), L'\0');
        for (wchar_t& unit : read) {
            unit = static_cast<wchar_t>(number(2));
        }
        return read;
    };
    std::vector<StoredEntry> entries;
    if (number(4) != 0x4E544256 || number(2) != 1) {
        return entries;
    }
    for (std::uint32_t count = number(4); count > 0 && at < bytes.size(); --count) {
        StoredEntry entry;
        entry.name = text();
        entry.type = static_cast<int>(number(2));
        switch (entry.type) {
        case VT_I2:
        case VT_BOOL:
            entry.value = std::to_wstring(static_cast<std::int16_t>(number(2)));
            break;
        case VT_I4:
            entry.value = std::to_wstring(static_cast<std::int32_t>(number(4)));
            break;
        case VT_BSTR:
            entry.value = text();
            break;
        default:
            return entries; // an object: not in these forms
        }
        entries.push_back(entry);
    }
    return entries;
}

class EarlierForms : public HostedButton {};

// A form of version 1.0 loads with every value, the new properties at their defaults, and is
// saved again byte for byte.
TEST_F(EarlierForms, AFormOfTheFirstVersionLoadsAndSavesUnchanged) {
    const std::vector<unsigned char> form = savedForm("form-1.0.stream.hex");
    ASSERT_EQ(form.size(), 218U);
    IStream* stream = streamOf(form);
    IUnknown* control = loadedFromStream(stream);
    stream->Release();
    EXPECT_EQ(captionOf(control), L"确定(&Y)");
    EXPECT_EQ(getProperty(control, L"ForeColor").lVal, 0x123456L);
    EXPECT_EQ(getProperty(control, L"MousePointer").iVal, 11);
    EXPECT_EQ(getProperty(control, L"Enabled").boolVal, VARIANT_FALSE);
    EXPECT_EQ(getProperty(control, L"ShowFoucs").boolVal, VARIANT_TRUE);
    EXPECT_EQ(getProperty(control, L"BackColor").lVal, 0x00C0C0C0L);
    EXPECT_EQ(getProperty(control, L"WordWrap").boolVal, VARIANT_FALSE);
    EXPECT_EQ(getProperty(control, L"AutoSize").boolVal, VARIANT_FALSE);
    EXPECT_EQ(getProperty(control, L"TakeFocusOnClick").boolVal, VARIANT_TRUE);
    EXPECT_EQ(getProperty(control, L"IconPosition").iVal, 0);
    VARIANT tip = getProperty(control, L"ToolTipText");
    EXPECT_EQ(SysStringLen(tip.bstrVal), 0U);
    VariantClear(&tip);
    EXPECT_EQ(savedStream(control), form);
    control->Release();
}

// A form saved now keeps the first version's keys, values and order, with the new keys after them
// in types the first version's reader knows: that reader applies the keys it knows and leaves the
// others.
TEST_F(EarlierForms, AFormOfThisVersionKeepsTheFirstVersionsValuesWhereItReadsThem) {
    const std::vector<unsigned char> form = savedForm("form-1.0.stream.hex");
    IStream* stream = streamOf(form);
    IUnknown* control = loadedFromStream(stream);
    stream->Release();
    putProperty(control, L"WordWrap", booleanOf(true));
    putProperty(control, L"AutoSize", booleanOf(true));
    putProperty(control, L"ToolTipText", variantOf(L"提示"));
    putProperty(control, L"TakeFocusOnClick", booleanOf(false));
    putProperty(control, L"IconPosition", shortOf(3));
    const std::vector<StoredEntry> earlier = readEntries(form);
    const std::vector<StoredEntry> now = readEntries(savedStream(control));
    ASSERT_EQ(earlier.size(), 7U);
    ASSERT_EQ(now.size(), earlier.size() + 5);
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), now.begin()));
    EXPECT_EQ(std::vector<StoredEntry>(now.begin() + 7, now.end()),
              (std::vector<StoredEntry>{{L"WordWrap", VT_BOOL, L"-1"},
                                        {L"AutoSize", VT_BOOL, L"-1"},
                                        {L"ToolTipText", VT_BSTR, L"提示"},
                                        {L"TakeFocusOnClick", VT_BOOL, L"0"},
                                        {L"IconPosition", VT_I2, L"3"}}));
    control->Release();
}

// The control of version 1.0 itself, built from the commit before version 1.1 by the test's
// fixture and named by VELMOBTN_PREVIOUS_OCX; without it (the hosted run) these tests are skipped.
class PreviousControl : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t path[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"VELMOBTN_PREVIOUS_OCX", path, MAX_PATH) == 0) {
            GTEST_SKIP() << "VELMOBTN_PREVIOUS_OCX names no control";
        }
        previous_ = LoadLibraryW(path);
        ASSERT_NE(previous_, nullptr);
        auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(GetProcAddress(previous_, "DllGetClassObject")));
        ASSERT_NE(getClassObject, nullptr);
        const CLSID button = {
            0x19868A01, 0xA177, 0x4E78, {0xA9, 0xC8, 0x65, 0xAE, 0x2D, 0xCB, 0xCD, 0xDE}};
        ASSERT_EQ(getClassObject(button, IID_IClassFactory, reinterpret_cast<void**>(&factory_)),
                  S_OK);
    }
    void TearDown() override {
        if (factory_ != nullptr) {
            factory_->Release();
        }
    }

    static IUnknown* newButton(IClassFactory* factory) {
        IUnknown* control = nullptr;
        factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
        IPersistPropertyBag* persist = nullptr;
        control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
        EXPECT_EQ(persist->InitNew(), S_OK);
        persist->Release();
        return control;
    }
    static IUnknown* loadedButton(IClassFactory* factory, MemoryBag& bag) {
        IUnknown* control = nullptr;
        factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
        IPersistPropertyBag* persist = nullptr;
        control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
        EXPECT_EQ(persist->Load(&bag, nullptr), S_OK);
        persist->Release();
        return control;
    }

    // Every property of version 1.0 changed from its default.
    static void setEarlierProperties(IUnknown* control) {
        EXPECT_EQ(putProperty(control, L"Caption", variantOf(L"确定(&Y)")), S_OK);
        EXPECT_EQ(putProperty(control, L"ForeColor", variantOf(0x123456L)), S_OK);
        EXPECT_EQ(putProperty(control, L"BackColor", variantOf(0x00C0C0C0L)), S_OK);
        EXPECT_EQ(putProperty(control, L"IconMaskColor", variantOf(0x00FF00FFL)), S_OK);
        EXPECT_EQ(putProperty(control, L"ShowFoucs", booleanOf(true)), S_OK);
        EXPECT_EQ(putProperty(control, L"Enabled", booleanOf(false)), S_OK);
        EXPECT_EQ(putProperty(control, L"MousePointer", variantOf(11L)), S_OK);
    }
    static void expectEarlierProperties(IUnknown* control) {
        EXPECT_EQ(captionOf(control), L"确定(&Y)");
        EXPECT_EQ(getProperty(control, L"ForeColor").lVal, 0x123456L);
        EXPECT_EQ(getProperty(control, L"BackColor").lVal, 0x00C0C0C0L);
        EXPECT_EQ(getProperty(control, L"IconMaskColor").lVal, 0x00FF00FFL);
        EXPECT_EQ(getProperty(control, L"ShowFoucs").boolVal, VARIANT_TRUE);
        EXPECT_EQ(getProperty(control, L"Enabled").boolVal, VARIANT_FALSE);
        EXPECT_EQ(getProperty(control, L"MousePointer").iVal, 11);
    }

    HMODULE previous_ = nullptr; // stays loaded: objects of it may outlive a test
    IClassFactory* factory_ = nullptr;
};

TEST_F(PreviousControl, ItsFormsLoadIntoThisVersionUnchanged) {
    IUnknown* earlier = newButton(factory_);
    setEarlierProperties(earlier);
    MemoryBag bag = savedBag(earlier);
    const std::vector<unsigned char> stream = savedStream(earlier);
    earlier->Release();
    // The stream fixture of the other tests is what that control writes.
    EXPECT_EQ(stream, savedForm("form-1.0.stream.hex"));

    IUnknown* fromBag = loadedButton(library().factory(), bag);
    expectEarlierProperties(fromBag);
    EXPECT_EQ(getProperty(fromBag, L"TakeFocusOnClick").boolVal, VARIANT_TRUE);
    EXPECT_EQ(getProperty(fromBag, L"IconPosition").iVal, 0);
    fromBag->Release();
    IStream* saved = streamOf(stream);
    IUnknown* fromStream = loadedFromStream(saved);
    saved->Release();
    expectEarlierProperties(fromStream);
    EXPECT_EQ(savedStream(fromStream), stream);
    fromStream->Release();
}

TEST_F(PreviousControl, FormsOfThisVersionLoadIntoItWithEveryEarlierValue) {
    IUnknown* now = newButton(library().factory());
    setEarlierProperties(now);
    EXPECT_EQ(putProperty(now, L"WordWrap", booleanOf(true)), S_OK);
    EXPECT_EQ(putProperty(now, L"AutoSize", booleanOf(true)), S_OK);
    EXPECT_EQ(putProperty(now, L"ToolTipText", variantOf(L"提示")), S_OK);
    EXPECT_EQ(putProperty(now, L"TakeFocusOnClick", booleanOf(false)), S_OK);
    EXPECT_EQ(putProperty(now, L"IconPosition", shortOf(2)), S_OK);
    MemoryBag bag = savedBag(now);
    const std::vector<unsigned char> stream = savedStream(now);
    now->Release();

    IUnknown* fromBag = loadedButton(factory_, bag);
    expectEarlierProperties(fromBag);
    fromBag->Release();
    IUnknown* fromStream = nullptr;
    factory_->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&fromStream));
    IPersistStreamInit* persist = nullptr;
    fromStream->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
    IStream* saved = streamOf(stream);
    EXPECT_EQ(persist->Load(saved), S_OK);
    saved->Release();
    persist->Release();
    expectEarlierProperties(fromStream);
    fromStream->Release();
}

// Clients compiled against version 1.0 find the library and _VelmoButton as they were; the class's
// default interface is _VelmoButton2, derived from it, with the new members after the old DISPIDs.
TEST(TypeLibraryVersions, OneZeroIsStillFoundAndTheNewInterfaceExtendsTheOld) {
    auto registerServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(library().module(), "DllRegisterServer")));
    auto unregisterServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(library().module(), "DllUnregisterServer")));
    ASSERT_EQ(registerServer(), S_OK);
    const GUID libraryId = {
        0x090D7A72, 0x3785, 0x438B, {0xAE, 0x53, 0xC3, 0xEE, 0x7E, 0xD5, 0x47, 0x41}};
    for (const WORD minor : {0, 1}) {
        ITypeLib* found = nullptr;
        EXPECT_EQ(LoadRegTypeLib(libraryId, 1, minor, LOCALE_NEUTRAL, &found), S_OK) << minor;
        if (found != nullptr) {
            TLIBATTR* attributes = nullptr;
            found->GetLibAttr(&attributes);
            EXPECT_EQ(attributes->wMajorVerNum, 1);
            EXPECT_EQ(attributes->wMinorVerNum, 1);
            found->ReleaseTLibAttr(attributes);
            found->Release();
        }
    }
    EXPECT_EQ(unregisterServer(), S_OK);

    ITypeLib* typeLibrary = nullptr;
    ASSERT_EQ(
        LoadTypeLibEx((programFolder() / L"VelmoBtn.ocx").c_str(), REGKIND_NONE, &typeLibrary),
        S_OK);
    const GUID button = {
        0x19868A01, 0xA177, 0x4E78, {0xA9, 0xC8, 0x65, 0xAE, 0x2D, 0xCB, 0xCD, 0xDE}};
    const GUID second = {
        0xC9E0BFDB, 0x1A25, 0x45E0, {0xBF, 0x98, 0x56, 0x5A, 0x77, 0xB2, 0xE1, 0x15}};
    ITypeInfo* coclass = nullptr;
    ASSERT_EQ(typeLibrary->GetTypeInfoOfGuid(button, &coclass), S_OK);
    HREFTYPE reference = 0;
    ITypeInfo* defaultInterface = nullptr;
    for (UINT i = 0; SUCCEEDED(coclass->GetRefTypeOfImplType(i, &reference)); ++i) {
        INT flags = 0;
        coclass->GetImplTypeFlags(i, &flags);
        if ((flags & IMPLTYPEFLAG_FDEFAULT) != 0 && (flags & IMPLTYPEFLAG_FSOURCE) == 0) {
            coclass->GetRefTypeInfo(reference, &defaultInterface);
        }
    }
    coclass->Release();
    ASSERT_NE(defaultInterface, nullptr);
    TYPEATTR* attributes = nullptr;
    defaultInterface->GetTypeAttr(&attributes);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, second));
    EXPECT_EQ(attributes->wTypeFlags & TYPEFLAG_FDUAL, TYPEFLAG_FDUAL);
    defaultInterface->ReleaseTypeAttr(attributes);
    const struct {
        const wchar_t* name;
        MEMBERID id;
    } added[] = {{L"WordWrap", 0x68030009},     {L"AutoSize", 0x6803000A},
                 {L"ToolTipText", 0x6803000B},  {L"TakeFocusOnClick", 0x6803000C},
                 {L"IconPosition", 0x6803000D}, {L"Caption", 0x68030001}};
    for (const auto& member : added) {
        MEMBERID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(member.name);
        EXPECT_EQ(defaultInterface->GetIDsOfNames(&name, 1, &id), S_OK);
        EXPECT_EQ(id, member.id);
    }
    defaultInterface->Release();
    typeLibrary->Release();
}

} // namespace
} // namespace velmobtn_test
