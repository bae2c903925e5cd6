// The font object as form designers and scripts edit it in place: the face shows each edit at
// once, the next save writes it, no GDI font is left behind, and a designer's round trip through
// the property bag gives the same face.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_count.hpp"
#include "hosted_button.hpp"
#include "screen_capture.hpp"

namespace velmobtn_test {
namespace {

IFont* fontOf(IUnknown* control) {
    VARIANT value = getProperty(control, L"Font");
    IFont* font = nullptr;
    if (value.vt == VT_DISPATCH && value.pdispVal != nullptr) {
        value.pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&font));
    }
    VariantClear(&value);
    return font;
}

// A property of the font object set through its IDispatch, as a script's Font.Bold = True does.
HRESULT putFontProperty(IFont* font, DISPID id, VARIANT value) {
    IDispatch* dispatch = nullptr;
    font->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    const HRESULT result = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                            &parameters, nullptr, nullptr, nullptr);
    dispatch->Release();
    return result;
}

// Font = font, as a script's Set Button.Font = font.
HRESULT assignFont(IUnknown* control, IFont* font) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&value.pdispVal));
    return putProperty(control, L"Font", value, true);
}

// How many sinks listen to the font object's change notifications.
int listenersOf(IFont* font) {
    IConnectionPointContainer* points = nullptr;
    IConnectionPoint* point = nullptr;
    IEnumConnections* connections = nullptr;
    int count = -1;
    if (SUCCEEDED(font->QueryInterface(IID_IConnectionPointContainer,
                                       reinterpret_cast<void**>(&points))) &&
        SUCCEEDED(points->FindConnectionPoint(IID_IPropertyNotifySink, &point))) {
        const HRESULT listed = point->EnumConnections(&connections);
        // Wine's point has no list to give while nobody listens.
        count = listed == OLE_E_NOCONNECTION ? 0 : -1;
    }
    if (connections != nullptr) {
        count = 0;
        CONNECTDATA data{};
        while (connections->Next(1, &data, nullptr) == S_OK) {
            data.pUnk->Release();
            ++count;
        }
        connections->Release();
    }
    if (point != nullptr) {
        point->Release();
    }
    if (points != nullptr) {
        points->Release();
    }
    return count;
}

constexpr RECT kPlace{40, 40, 200, 80};

TEST_F(HostedButton, EditsOfTheFontObjectShowAtOnceAndAreSaved) {
    host(nullptr, kPlace);
    IUnknown* control = container.control();
    ASSERT_EQ(putProperty(control, L"Caption", variantOf(L"字体 Font")), S_OK);
    const winauto::RgbImage plain = faceOf(container);
    IFont* font = fontOf(control);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(listenersOf(font), 1);
    container.recorder.events.clear();

    ASSERT_EQ(putFontProperty(font, DISPID_FONT_BOLD, booleanOf(true)), S_OK);
    EXPECT_EQ(container.recorder.events, Events{"changed 0xFFFFFE00"});
    const winauto::RgbImage bold = faceOf(container);
    EXPECT_FALSE(sameImage(plain, bold));
    // The size through the font's own interface, as the stock font page sets it.
    CY fourteen{};
    fourteen.int64 = 14 * 10000;
    ASSERT_EQ(font->put_Size(fourteen), S_OK);
    const winauto::RgbImage large = faceOf(container);
    EXPECT_FALSE(sameImage(bold, large));

    // The same face as a control given such a font from the start.
    TestContainer reference;
    ASSERT_EQ(reference.create(library().factory(), nullptr, kPlace), S_OK);
    IFont* given = nullptr;
    ASSERT_EQ(reference.ambientFont()->Clone(&given), S_OK);
    given->put_Bold(TRUE);
    given->put_Size(fourteen);
    ASSERT_EQ(assignFont(reference.control(), given), S_OK);
    ASSERT_EQ(putProperty(reference.control(), L"Caption", variantOf(L"字体 Font")), S_OK);
    EXPECT_TRUE(sameImage(large, faceOf(reference)));
    given->Release();

    // The next save writes the edited font.
    MemoryBag bag = savedBag(control);
    const VARIANT* saved = bag.find(L"Font");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->vt, VT_DISPATCH);
    IFont* savedFont = nullptr;
    ASSERT_EQ(saved->pdispVal->QueryInterface(IID_IFont, reinterpret_cast<void**>(&savedFont)),
              S_OK);
    BOOL savedBold = FALSE;
    CY savedSize{};
    savedFont->get_Bold(&savedBold);
    savedFont->get_Size(&savedSize);
    EXPECT_TRUE(savedBold);
    // Wine's font object reports the size of the font it realised: 14.25 for 14 points.
    EXPECT_EQ(savedSize.int64 / 10000, 14);
    savedFont->Release();

    // A replaced font is no longer listened to, nor is the last one once the control is gone.
    IFont* replacement = nullptr;
    font->Clone(&replacement);
    ASSERT_EQ(assignFont(control, replacement), S_OK);
    EXPECT_EQ(listenersOf(font), 0);
    EXPECT_EQ(listenersOf(replacement), 1);
    container.recorder.events.clear();
    font->put_Bold(FALSE);
    EXPECT_EQ(container.recorder.events, Events{});
    container.destroyControl();
    EXPECT_EQ(listenersOf(replacement), 0);
    // An edit after the control is gone reaches nothing.
    replacement->put_Italic(TRUE);
    replacement->Release();
    font->Release();
}

TEST_F(HostedButton, AlternatingFontEditsLeaveNoGdiFontBehind) {
    ASSERT_TRUE(FontCount::watch(library().module()));
    const std::size_t before = FontCount::alive();
    host(nullptr, kPlace);
    IFont* font = fontOf(container.control());
    ASSERT_NE(font, nullptr);
    const std::size_t created = FontCount::created();
    for (int edit = 0; edit < 1000; ++edit) {
        font->put_Bold(edit % 2 == 0 ? TRUE : FALSE);
        if (edit % 100 == 0) {
            container.pump(5);
        }
    }
    // Every edit built a font of the surface's own; only the one in use is alive.
    EXPECT_GE(FontCount::created() - created, 1000U);
    EXPECT_EQ(FontCount::alive(), before + 1);
    font->Release();
    container.destroyControl();
    EXPECT_EQ(FontCount::alive(), before);
}

// A form designer's round: a new button, its caption and colours set, its font edited in place,
// the form saved, and the form opened again in a fresh instance.
TEST_F(HostedButton, ADesignersRoundReloadsTheSameFace) {
    host(nullptr, kPlace);
    IUnknown* control = container.control();
    ASSERT_EQ(putProperty(control, L"Caption", variantOf(L"设计(&D)")), S_OK);
    ASSERT_EQ(putProperty(control, L"BackColor", variantOf(static_cast<long>(RGB(200, 220, 180)))),
              S_OK);
    ASSERT_EQ(putProperty(control, L"ForeColor", variantOf(static_cast<long>(RGB(120, 0, 0)))),
              S_OK);
    IFont* font = fontOf(control);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(putFontProperty(font, DISPID_FONT_BOLD, booleanOf(true)), S_OK);
    ASSERT_EQ(putFontProperty(font, DISPID_FONT_SIZE, variantOf(12L)), S_OK);
    font->Release();
    leave();
    const winauto::RgbImage designed = faceOf(container);
    MemoryBag bag = savedBag(control);
    container.destroyControl();

    host(&bag, kPlace);
    leave();
    const winauto::RgbImage reloaded = faceOf(container);
    EXPECT_TRUE(sameImage(designed, reloaded));
    saveScreenshot(container.form(), "designer-round");

    // The font is part of it: the same bag without its font gives another face.
    MemoryBag withoutFont;
    for (const std::wstring& key : bag.keys()) {
        if (key != L"Font") {
            withoutFont.put(key, *bag.find(key));
        }
    }
    container.destroyControl();
    host(&withoutFont, kPlace);
    leave();
    EXPECT_FALSE(sameImage(designed, faceOf(container)));
}

} // namespace
} // namespace velmobtn_test
