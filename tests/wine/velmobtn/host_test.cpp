// The control hosted the way real containers host it: our own form (property bag, ambient font,
// event sink) and Wine's ATL container, driven with real window messages and read back from the
// screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "hosted_button.hpp"
#include "png_writer.hpp"
#include "screen_capture.hpp"
#include "test_container.hpp"
#include "velmobtn/face_painter.hpp"
#include "velmobtn/raster_surface.hpp"

namespace velmobtn_test {
namespace {

TEST_F(HostedButton, WorkedExampleMatchesPixelForPixel) {
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L""));
    bag.put(L"BackColor", variantOf(static_cast<long>(RGB(212, 208, 200))));
    host(&bag, {40, 40, 50, 48});
    leave();

    velmobtn::RasterSurface expected(10, 8, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.backColor = RGB(212, 208, 200);
    inputs.lookupSystemColour = systemColour;
    velmobtn::paintFace(expected, inputs, velmobtn::FaceNormal);
    const FaceComparison normal = compareFace(container.controlWindow(), expected);
    EXPECT_EQ(normal.compared, 80 - 12);
    EXPECT_EQ(normal.mismatches, std::vector<std::string>{});

    // Pressed with the left button held over the control.
    const POINT inside = screenPoint(container.controlWindow(), 5, 4);
    movePointer(inside.x, inside.y);
    container.pump(60);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    container.pump(60);
    velmobtn::paintFace(expected, inputs, velmobtn::FacePressed);
    EXPECT_EQ(compareFace(container.controlWindow(), expected).mismatches,
              std::vector<std::string>{});
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(60);
    velmobtn::paintFace(expected, inputs, velmobtn::FaceHover);
    EXPECT_EQ(compareFace(container.controlWindow(), expected).mismatches,
              std::vector<std::string>{});
}

TEST_F(HostedButton, LoadedDisabledShowsTheDisabledFaceAndAGreyIcon) {
    IPictureDisp* icon = makeIconPicture();
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L""));
    bag.put(L"Enabled", booleanOf(false));
    bag.put(L"Icon", pictureVariant(icon));
    host(&bag, {40, 40, 100, 64});

    velmobtn::RasterSurface expected(60, 24, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.lookupSystemColour = systemColour;
    inputs.hasIcon = true;
    inputs.iconBoxWidth = 17;
    velmobtn::paintFace(expected, inputs, velmobtn::FaceDisabled);
    // The bevel: the border rows and columns, away from the icon box.
    const winauto::RgbImage shown = winauto::captureWindow(container.controlWindow());
    for (const POINT p : {POINT{30, 0}, POINT{30, 23}, POINT{0, 12}, POINT{59, 12}, POINT{30, 22},
                          POINT{58, 12}, POINT{40, 12}}) {
        const std::size_t at = (static_cast<std::size_t>(p.y) * shown.width + p.x) * 3;
        EXPECT_EQ(RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]),
                  expected.pixel(p.x, p.y))
            << "at (" << p.x << "," << p.y << ")";
    }
    // The icon box sits 9 pixels in, centred: its red square is grey now, its green pixel too.
    const int top = static_cast<int>(std::lround((24.0 - 17.0) / 2.0));
    auto shownAt = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 3;
        return RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]);
    };
    EXPECT_EQ(shownAt(9 + 5, top + 5), RGB(76, 76, 76));
    EXPECT_EQ(shownAt(9 + 8, top + 8), RGB(149, 149, 149));
    // The mask-coloured rim stays hidden: the face shows through.
    EXPECT_EQ(shownAt(9 + 1, top + 1), expected.pixel(9 + 1, top + 1));
    // No input reaches a disabled control.
    const POINT inside = screenPoint(container.controlWindow(), 40, 12);
    movePointer(inside.x, inside.y);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(100);
    EXPECT_EQ(container.recorder.events, Events{});
    saveScreenshot(container.form(), "disabled-with-icon");
    icon->Release();
}

TEST_F(HostedButton, MouseClickRaisesItsEventsInOrder) {
    host(nullptr);
    const POINT inside = screenPoint(container.controlWindow(), 60, 16);
    movePointer(inside.x, inside.y);
    container.pump(60);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    container.pump(30);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(30);
    leave();
    EXPECT_EQ(
        gestureEvents(container.recorder.events, 5),
        (Events{"MouseIn", "MouseDown(1,0,60,16)", "MouseUp(1,0,60,16)", "Click", "MouseOut"}));
    EXPECT_NE(std::find(container.recorder.events.begin(), container.recorder.events.end(),
                        "MouseMove(0,0,60,16)"),
              container.recorder.events.end());
}

TEST_F(HostedButton, DoubleClickPressesAgainWithoutASecondClick) {
    host(nullptr);
    const POINT inside = screenPoint(container.controlWindow(), 40, 12);
    movePointer(inside.x, inside.y);
    container.pump(60);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    pressButton(MOUSEEVENTF_LEFTUP);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(60);
    leave();
    EXPECT_EQ(gestureEvents(container.recorder.events, 7),
              (Events{"MouseIn", "MouseDown(1,0,40,12)", "MouseUp(1,0,40,12)", "Click",
                      "MouseDown(1,1,1,1)", "MouseUp(1,0,40,12)", "MouseOut"}));
}

TEST_F(HostedButton, ReleasingOutsideAfterDraggingOutRaisesNoClick) {
    host(nullptr);
    const POINT inside = screenPoint(container.controlWindow(), 20, 10);
    const POINT outside = screenPoint(container.controlWindow(), 200, 10);
    movePointer(inside.x, inside.y);
    container.pump(60);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    container.pump(30);
    // A tick finds the pointer outside while the button is held. The pointer is moved until the
    // window system has it there: a move while a button is held may take a while to arrive.
    POINT at{};
    for (int attempt = 0; attempt < 10; ++attempt) {
        movePointer(outside.x, outside.y);
        container.pump(60);
        GetCursorPos(&at);
        if (at.x == outside.x && at.y == outside.y) {
            break;
        }
    }
    ASSERT_EQ(at.x, outside.x);
    container.pump(60);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(30);
    leave();
    const Events events = withoutMoves(container.recorder.events);
    ASSERT_GE(events.size(), 4U);
    EXPECT_EQ(Events(events.begin(), events.begin() + 3),
              (Events{"MouseIn", "MouseDown(1,0,20,10)", "MouseOut"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "MouseUp(1,0,200,10)"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click"), 0);
    EXPECT_EQ(events.back(), "MouseOut");
}

TEST_F(HostedButton, RightClickRaisesNoClickAndResClickFollowsTheLastButton) {
    host(nullptr);
    IDispatch* dispatch = nullptr;
    container.control()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    auto resClick = [&] {
        DISPID id = 0;
        auto* name = const_cast<LPOLESTR>(L"ResClick");
        dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
        DISPPARAMS none{};
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none,
                                   &result, nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(result.vt, VT_EMPTY);
    };
    resClick(); // never pressed: nothing
    const POINT inside = screenPoint(container.controlWindow(), 30, 10);
    movePointer(inside.x, inside.y);
    container.pump(40);
    pressButton(MOUSEEVENTF_RIGHTDOWN);
    pressButton(MOUSEEVENTF_RIGHTUP);
    container.pump(40);
    resClick(); // last press was the right button: nothing
    pressButton(MOUSEEVENTF_LEFTDOWN);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(40);
    resClick(); // after a left press: one Click per call
    leave();
    dispatch->Release();
    EXPECT_EQ(gestureEvents(container.recorder.events, 8),
              (Events{"MouseIn", "MouseDown(2,0,30,10)", "MouseUp(2,0,30,10)",
                      "MouseDown(1,0,30,10)", "MouseUp(1,0,30,10)", "Click", "Click", "MouseOut"}));
}

TEST_F(HostedButton, SpaceAccessKeyAndArrowsWorkFromTheKeyboard) {
    MemoryBag bag;
    bag.put(L"Caption", variantOf(L"&OK"));
    host(&bag);
    SetFocus(container.controlWindow());
    container.pump(100); // the focus change's tick finds the pointer outside
    container.recorder.events.clear();

    typeKey(VK_SPACE, false);
    container.pump(30);
    typeKey(VK_SPACE, true);
    container.pump(100);
    EXPECT_EQ(withoutMoves(container.recorder.events),
              (Events{"KeyDown(32,0)", "MouseDown(1,1,1,1)", "KeyPress(32)", "KeyUp(32,0)",
                      "MouseUp(1,1,1,1)", "Click", "MouseOut"}));

    container.recorder.events.clear();
    typeKey(VK_MENU, false);
    typeKey('O', false);
    typeKey('O', true);
    typeKey(VK_MENU, true);
    container.pump(60);
    // Alt's own release reaches the control as a key; the letter went to the mnemonic.
    EXPECT_EQ(container.recorder.events, (Events{"Click", "KeyUp(18,0)"}));

    // A host that cancels Space in KeyDown (recorded before its handler ran) gets no press.
    container.recorder.events.clear();
    container.recorder.handlers["KeyDown"] = [](DISPPARAMS* parameters) {
        *parameters->rgvarg[1].piVal = 0;
    };
    typeKey(VK_SPACE, false);
    typeKey(VK_SPACE, true);
    container.pump(60);
    container.recorder.handlers.clear();
    EXPECT_EQ(withoutMoves(container.recorder.events),
              (Events{"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)"}));

    // Right arrow moves the focus on, as Tab would.
    container.recorder.events.clear();
    typeKey(VK_RIGHT, false);
    typeKey(VK_RIGHT, true);
    container.pump(100);
    EXPECT_EQ(GetFocus(), container.otherButton());
    EXPECT_EQ(withoutMoves(container.recorder.events),
              (Events{"KeyDown(39,0)", "KeyUp(39,0)", "MouseOut"}));
}

// The window system repeats the key down while Space is held: each repeat presses again, and the
// release clicks once.
TEST_F(HostedButton, HeldSpaceRepeatsThePressAndClicksOnceOnRelease) {
    host(nullptr);
    SetFocus(container.controlWindow());
    container.pump(100);
    container.recorder.events.clear();

    for (int repeat = 0; repeat < 3; ++repeat) {
        typeKey(VK_SPACE, false);
        container.pump(40);
    }
    typeKey(VK_SPACE, true);
    container.pump(100);
    const Events press{"KeyDown(32,0)", "MouseDown(1,1,1,1)", "KeyPress(32)"};
    Events expected;
    for (int repeat = 0; repeat < 3; ++repeat) {
        expected.insert(expected.end(), press.begin(), press.end());
    }
    expected.insert(expected.end(), {"KeyUp(32,0)", "MouseUp(1,1,1,1)", "Click", "MouseOut"});
    EXPECT_EQ(withoutMoves(container.recorder.events), expected);
}

// A form delivers Enter to its default button and Escape to its cancel button as a mnemonic: one
// Click, with no press shown, wherever the focus is. A key the button has no role for is left to
// the form; only its release reaches a focused control.
TEST_F(HostedButton, EnterAndEscapeClickTheDefaultAndTheCancelButton) {
    host(nullptr);
    const struct {
        ButtonRole role;
        WORD key;
        bool focusInControl;
        Events events;
    } cases[] = {
        {ButtonRole::Default, VK_RETURN, true, {"Click", "KeyUp(13,0)"}},
        {ButtonRole::Default, VK_RETURN, false, {"Click"}},
        {ButtonRole::Default, VK_ESCAPE, true, {"KeyUp(27,0)"}},
        {ButtonRole::Cancel, VK_ESCAPE, true, {"Click", "KeyUp(27,0)"}},
        {ButtonRole::Cancel, VK_ESCAPE, false, {"Click"}},
        {ButtonRole::Cancel, VK_RETURN, false, {}},
        {ButtonRole::None, VK_RETURN, true, {"KeyUp(13,0)"}},
        {ButtonRole::None, VK_ESCAPE, false, {}},
    };
    for (const auto& c : cases) {
        container.setButtonRole(c.role);
        SetFocus(c.focusInControl ? container.controlWindow() : container.otherButton());
        container.pump(100); // the focus change's tick finds the pointer outside
        container.recorder.events.clear();
        typeKey(c.key, false);
        typeKey(c.key, true);
        container.pump(60);
        EXPECT_EQ(withoutMoves(container.recorder.events), c.events)
            << "role " << static_cast<int>(c.role) << ", key " << c.key << ", focus "
            << (c.focusInControl ? "in the control" : "elsewhere");
    }
}

// Containers list the outgoing interfaces and who listens on each. The lists hold the control
// alive until they are released, and hand out references of their own.
TEST_F(HostedButton, ConnectionPointsAndConnectionsCanBeEnumerated) {
    host(nullptr);
    IUnknown* control = container.control();
    auto referencesOf = [](IUnknown* object) {
        object->AddRef();
        return object->Release();
    };
    GUID eventsId{};
    IProvideClassInfo2* classInfo = nullptr;
    control->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo));
    classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventsId);
    classInfo->Release();
    IConnectionPointContainer* points = nullptr;
    ASSERT_EQ(
        control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)),
        S_OK);
    const ULONG alone = referencesOf(control);

    IEnumConnectionPoints* list = nullptr;
    ASSERT_EQ(points->EnumConnectionPoints(&list), S_OK);
    EXPECT_GT(referencesOf(control), alone);
    IConnectionPoint* found[3] = {};
    ULONG fetched = 99;
    EXPECT_EQ(list->Next(3, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2U);
    const IID expectedIds[] = {eventsId, IID_IPropertyNotifySink};
    for (ULONG i = 0; i < fetched; ++i) {
        IID iid{};
        EXPECT_EQ(found[i]->GetConnectionInterface(&iid), S_OK);
        EXPECT_TRUE(IsEqualIID(iid, expectedIds[i])) << "point " << i;
        IConnectionPointContainer* owner = nullptr;
        found[i]->GetConnectionPointContainer(&owner);
        EXPECT_EQ(owner, points);
        owner->Release();
    }
    IConnectionPoint* extra = nullptr;
    EXPECT_EQ(list->Next(1, &extra, nullptr), S_FALSE);
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(list->Next(2, found, nullptr), E_INVALIDARG);

    // A clone keeps its own place in the list.
    EXPECT_EQ(list->Reset(), S_OK);
    EXPECT_EQ(list->Skip(1), S_OK);
    IEnumConnectionPoints* copy = nullptr;
    ASSERT_EQ(list->Clone(&copy), S_OK);
    EXPECT_EQ(list->Skip(2), S_FALSE);
    EXPECT_EQ(list->Next(1, &extra, nullptr), S_FALSE);
    IConnectionPoint* second = nullptr;
    ASSERT_EQ(copy->Next(1, &second, nullptr), S_OK);
    EXPECT_EQ(second, found[1]);
    second->Release();
    EXPECT_EQ(copy->Skip(1), S_FALSE);
    copy->Release();
    list->Release();

    // Who listens: the container's sink on each point, with the cookie it was given, and a second
    // sink on the events; a list taken before the second sink leaves still names it.
    Recorder another;
    DWORD anotherCookie = 0;
    ASSERT_EQ(found[0]->Advise(static_cast<IDispatch*>(&another), &anotherCookie), S_OK);
    IEnumConnections* connections = nullptr;
    ASSERT_EQ(found[0]->EnumConnections(&connections), S_OK);
    EXPECT_EQ(found[0]->Unadvise(anotherCookie), S_OK);
    CONNECTDATA listed[3] = {};
    EXPECT_EQ(connections->Next(3, listed, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2U);
    EXPECT_EQ(listed[0].pUnk, static_cast<IDispatch*>(&container.recorder));
    EXPECT_EQ(listed[0].dwCookie, container.eventCookie());
    EXPECT_EQ(listed[1].pUnk, static_cast<IDispatch*>(&another));
    EXPECT_EQ(listed[1].dwCookie, anotherCookie);
    EXPECT_NE(anotherCookie, container.eventCookie());
    for (ULONG i = 0; i < fetched; ++i) {
        listed[i].pUnk->Release();
    }
    EXPECT_EQ(connections->Reset(), S_OK);
    EXPECT_EQ(connections->Skip(3), S_FALSE);
    connections->Release();

    ASSERT_EQ(found[1]->EnumConnections(&connections), S_OK);
    EXPECT_EQ(connections->Next(1, listed, nullptr), S_OK);
    EXPECT_EQ(listed[0].pUnk, static_cast<IPropertyNotifySink*>(&container.recorder));
    EXPECT_EQ(listed[0].dwCookie, container.notifyCookie());
    listed[0].pUnk->Release();
    EXPECT_EQ(connections->Next(1, listed, nullptr), S_FALSE);
    connections->Release();

    for (ULONG i = 0; i < 2; ++i) {
        found[i]->Release();
    }
    EXPECT_EQ(referencesOf(control), alone);
    points->Release();
}

TEST_F(HostedButton, AHandlerThatReleasesTheControlDuringAClickEndsCleanly) {
    host(nullptr);
    container.recorder.handlers["Click"] = [&](DISPPARAMS*) { container.destroyControl(); };
    const POINT inside = screenPoint(container.controlWindow(), 20, 10);
    movePointer(inside.x, inside.y);
    container.pump(40);
    pressButton(MOUSEEVENTF_LEFTDOWN);
    pressButton(MOUSEEVENTF_LEFTUP);
    container.pump(100);
    leave();
    EXPECT_EQ(container.control(), nullptr);
    EXPECT_EQ(withoutMoves(container.recorder.events),
              (Events{"MouseIn", "MouseDown(1,0,20,10)", "MouseUp(1,0,20,10)", "Click"}));
}

TEST_F(HostedButton, PropertySettersNotifyAndRepaint) {
    host(nullptr);
    ASSERT_EQ(putProperty(container.control(), L"Caption", variantOf(L"保存(&S)")), S_OK);
    ASSERT_EQ(putProperty(container.control(), L"BackColor",
                          variantOf(static_cast<long>(RGB(120, 160, 220)))),
              S_OK);
    ASSERT_EQ(putProperty(container.control(), L"ShowFoucs", booleanOf(true)), S_OK);
    EXPECT_EQ(container.recorder.events,
              (Events{"changed 0x68030001", "changed 0x68030000", "changed 0x68030004"}));
    container.pump(50);
    const winauto::RgbImage shown = winauto::captureWindow(container.controlWindow());
    const std::size_t at = (static_cast<std::size_t>(16) * shown.width + 10) * 3;
    EXPECT_EQ(RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]),
              RGB(120, 160, 220));
    IPictureDisp* icon = makeIconPicture();
    ASSERT_EQ(putProperty(container.control(), L"Icon", pictureVariant(icon), true), S_OK);
    container.pump(50);
    saveScreenshot(container.form(), "caption-and-icon");
}

// Persistence through the property bag and the stream.

class Persistence : public HostedButton {};

TEST_F(Persistence, ANewInstanceWritesNoValueKeys) {
    host(nullptr);
    MemoryBag saved;
    IPersistPropertyBag* persist = nullptr;
    container.control()->QueryInterface(IID_IPersistPropertyBag,
                                        reinterpret_cast<void**>(&persist));
    ASSERT_EQ(persist->Save(&saved, TRUE, TRUE), S_OK);
    persist->Release();
    EXPECT_EQ(saved.keys(), std::vector<std::wstring>{});
}

TEST_F(Persistence, ChangedValuesRoundTripThroughBagAndStream) {
    host(nullptr);
    IUnknown* control = container.control();
    putProperty(control, L"Caption", variantOf(L"确定(&Y)"));
    putProperty(control, L"ForeColor", variantOf(0x123456L));
    putProperty(control, L"BackColor", variantOf(0x00C0C0C0L));
    putProperty(control, L"IconMaskColor", variantOf(0x00FF00FFL));
    putProperty(control, L"ShowFoucs", booleanOf(true));
    putProperty(control, L"Enabled", booleanOf(false));
    putProperty(control, L"MousePointer", variantOf(11L));
    MemoryBag saved;
    IPersistPropertyBag* persist = nullptr;
    control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    ASSERT_EQ(persist->Save(&saved, TRUE, TRUE), S_OK);
    persist->Release();
    EXPECT_EQ(saved.keys(),
              (std::vector<std::wstring>{L"ForeColor", L"MousePointer", L"Enabled", L"ShowFoucs",
                                         L"IconMaskColor", L"Caption", L"BackColor"}));

    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    IPersistStreamInit* streamed = nullptr;
    control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&streamed));
    ASSERT_EQ(streamed->Save(stream, TRUE), S_OK);
    streamed->Release();
    container.destroyControl();

    // Loaded from the bag.
    TestContainer fromBag;
    ASSERT_EQ(fromBag.create(library().factory(), &saved, {40, 40, 160, 72}), S_OK);
    // Loaded from the stream, into a bare instance.
    IUnknown* fromStream = nullptr;
    library().factory()->CreateInstance(nullptr, IID_IUnknown,
                                        reinterpret_cast<void**>(&fromStream));
    fromStream->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&streamed));
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(streamed->Load(stream), S_OK);
    streamed->Release();

    for (IUnknown* loaded : {fromBag.control(), fromStream}) {
        EXPECT_EQ(captionOf(loaded), L"确定(&Y)");
        EXPECT_EQ(getProperty(loaded, L"ForeColor").lVal, 0x123456L);
        EXPECT_EQ(getProperty(loaded, L"BackColor").lVal, 0x00C0C0C0L);
        EXPECT_EQ(getProperty(loaded, L"IconMaskColor").lVal, 0x00FF00FFL);
        EXPECT_EQ(getProperty(loaded, L"ShowFoucs").boolVal, VARIANT_TRUE);
        EXPECT_EQ(getProperty(loaded, L"Enabled").boolVal, VARIANT_FALSE);
        EXPECT_EQ(getProperty(loaded, L"MousePointer").iVal, 11);
    }
    fromStream->Release();
    stream->Release();
}

TEST_F(Persistence, MalformedBagsAndStreamsFailAndLeaveAUsableControl) {
    IPictureDisp* picture = makeIconPicture();
    const struct {
        const wchar_t* key;
        VARIANT value;
    } cases[] = {
        {L"ForeColor", variantOf(L"not a colour")},
        {L"Enabled", variantOf(L"maybe")},
        {L"MouseIcon", variantOf(L"arrow.cur")},
        {L"BackColor", pictureVariant(nullptr)},
        {L"Font", variantOf(L"宋体")},
        {L"Icon", variantOf(5L)},
        {L"MousePointer", variantOf(1000L)},
        {L"Caption", variantOf(std::wstring(70000, L'x').c_str())},
    };
    for (const auto& c : cases) {
        MemoryBag bag;
        bag.put(c.key, c.value);
        TestContainer hosted;
        EXPECT_TRUE(FAILED(hosted.create(library().factory(), &bag, {40, 40, 160, 72})))
            << "key " << std::string(c.key, c.key + wcslen(c.key));
        EXPECT_FALSE(captionOf(hosted.control()).empty());
        EXPECT_EQ(putProperty(hosted.control(), L"Enabled", booleanOf(true)), S_OK);
    }

    const unsigned char truncated[] = {'V', 'B', 'T', 'N', 1, 0, 9, 0, 0, 0, 7, 0};
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(truncated, sizeof(truncated), nullptr);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    IUnknown* control = nullptr;
    library().factory()->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
    IPersistStreamInit* streamed = nullptr;
    control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&streamed));
    EXPECT_TRUE(FAILED(streamed->Load(stream)));
    EXPECT_EQ(captionOf(control), L"VelmoButton");
    streamed->Release();
    control->Release();
    stream->Release();
    picture->Release();
    for (const auto& c : cases) {
        VariantClear(const_cast<VARIANT*>(&c.value));
    }
}

TEST(Library, RefusesAggregation) {
    ASSERT_NE(library().factory(), nullptr);
    Recorder outer;
    IUnknown* object = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(library().factory()->CreateInstance(static_cast<IDispatch*>(&outer), IID_IUnknown,
                                                  reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

// The about page offered after the stock font, colour and picture pages.
TEST(Library, OffersTheStockPagesAndItsAboutPage) {
    ASSERT_NE(library().factory(), nullptr);
    IUnknown* control = nullptr;
    library().factory()->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&control));
    ISpecifyPropertyPages* pages = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&pages)),
              S_OK);
    CAUUID list{};
    ASSERT_EQ(pages->GetPages(&list), S_OK);
    const CLSID about = {
        0x1FBC3BDC, 0x8EF7, 0x4243, {0xA2, 0x26, 0x10, 0xEA, 0x86, 0x26, 0x27, 0x60}};
    ASSERT_EQ(list.cElems, 4U);
    EXPECT_TRUE(IsEqualCLSID(list.pElems[0], CLSID_CFontPropPage));
    EXPECT_TRUE(IsEqualCLSID(list.pElems[1], CLSID_CColorPropPage));
    EXPECT_TRUE(IsEqualCLSID(list.pElems[2], CLSID_CPicturePropPage));
    EXPECT_TRUE(IsEqualCLSID(list.pElems[3], about));
    CoTaskMemFree(list.pElems);
    pages->Release();
    control->Release();

    auto getClassObject = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(GetProcAddress(library().module(), "DllGetClassObject")));
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(about, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IPropertyPage* page = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    factory->Release();
    PROPPAGEINFO info{};
    info.cb = sizeof(info);
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_STREQ(info.pszTitle, L"关于");
    EXPECT_EQ(info.size.cx, 5925 / 15);
    EXPECT_EQ(info.size.cy, 3495 / 15);
    CoTaskMemFree(info.pszTitle);
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    // The page is also its class's default interface, _StandardAbout, a dual one.
    const IID standardAbout = {
        0x35643B75, 0xC435, 0x4C91, {0xB5, 0x60, 0x31, 0x85, 0x1C, 0x3C, 0xBB, 0xF1}};
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(page->QueryInterface(standardAbout, reinterpret_cast<void**>(&dispatch)), S_OK);
    UINT count = 0;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1U);
    ITypeInfo* typeInfo = nullptr;
    ASSERT_EQ(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo), S_OK);
    BSTR name = nullptr;
    typeInfo->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, L"_StandardAbout");
    SysFreeString(name);
    typeInfo->Release();
    IUnknown* viaPage = nullptr;
    IUnknown* viaDispatch = nullptr;
    page->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaPage));
    dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaDispatch));
    EXPECT_EQ(viaPage, viaDispatch);
    viaPage->Release();
    viaDispatch->Release();
    dispatch->Release();
    page->Release();
}

// The automation contract as clients read it from the type library inside the file.
TEST(TypeLibrary, HoldsTheContractWithAnsiStringsAndFlags) {
    ITypeLib* typeLibrary = nullptr;
    ASSERT_EQ(
        LoadTypeLibEx((programFolder() / L"VelmoBtn.ocx").c_str(), REGKIND_NONE, &typeLibrary),
        S_OK);
    BSTR name = nullptr;
    BSTR help = nullptr;
    typeLibrary->GetDocumentation(-1, &name, &help, nullptr, nullptr);
    EXPECT_STREQ(name, L"VelmoBtn");
    EXPECT_STREQ(help, L"VelmoBtn");
    SysFreeString(name);
    SysFreeString(help);

    const GUID dual = {
        0xDAFC1C5C, 0x52CA, 0x4169, {0xB2, 0xF3, 0xC9, 0x6E, 0xDF, 0x5B, 0x03, 0x89}};
    const GUID events = {
        0xC8F1CA9B, 0xA0A7, 0x4386, {0xAE, 0x7E, 0xD9, 0xAD, 0xE9, 0xCD, 0x48, 0xFB}};
    ITypeInfo* info = nullptr;
    ASSERT_EQ(typeLibrary->GetTypeInfoOfGuid(events, &info), S_OK);
    TYPEATTR* attributes = nullptr;
    info->GetTypeAttr(&attributes);
    EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
    EXPECT_EQ(attributes->wTypeFlags &
                  (TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDUAL),
              TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE);
    EXPECT_EQ(attributes->cFuncs, 9);
    info->ReleaseTypeAttr(attributes);
    info->GetDocumentation(1, &name, &help, nullptr, nullptr);
    EXPECT_STREQ(name, L"Click");
    EXPECT_STREQ(help, L"当用户在一个对象上按下并释放鼠标按钮时发生。");
    SysFreeString(name);
    SysFreeString(help);
    info->Release();

    ASSERT_EQ(typeLibrary->GetTypeInfoOfGuid(dual, &info), S_OK);
    info->GetTypeAttr(&attributes);
    EXPECT_EQ(attributes->wTypeFlags &
                  (TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDUAL),
              TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDUAL);
    info->ReleaseTypeAttr(attributes);
    // The dispatch view of the dual interface: members in order with their DISPIDs.
    ITypeInfo* dispatchView = info;
    HREFTYPE interfaceType = 0;
    if (SUCCEEDED(info->GetRefTypeOfImplType(-1, &interfaceType))) {
        info->GetRefTypeInfo(interfaceType, &dispatchView);
    }
    const struct {
        const wchar_t* name;
        MEMBERID id;
        INVOKEKIND kind;
    } members[] = {
        {L"Font", -512, INVOKE_PROPERTYGET},
        {L"Font", -512, INVOKE_PROPERTYPUTREF},
        {L"ForeColor", 0x68030008, INVOKE_PROPERTYGET},
        {L"ForeColor", 0x68030008, INVOKE_PROPERTYPUT},
        {L"MouseIcon", 0x68030007, INVOKE_PROPERTYGET},
        {L"MouseIcon", 0x68030007, INVOKE_PROPERTYPUTREF},
        {L"MousePointer", 0x68030006, INVOKE_PROPERTYGET},
        {L"MousePointer", 0x68030006, INVOKE_PROPERTYPUT},
        {L"Enabled", 0x68030005, INVOKE_PROPERTYGET},
        {L"Enabled", 0x68030005, INVOKE_PROPERTYPUT},
        {L"ShowFoucs", 0x68030004, INVOKE_PROPERTYGET},
        {L"ShowFoucs", 0x68030004, INVOKE_PROPERTYPUT},
        {L"Icon", 0x68030003, INVOKE_PROPERTYGET},
        {L"Icon", 0x68030003, INVOKE_PROPERTYPUTREF},
        {L"IconMaskColor", 0x68030002, INVOKE_PROPERTYGET},
        {L"IconMaskColor", 0x68030002, INVOKE_PROPERTYPUT},
        {L"ResClick", 0x6003002D, INVOKE_FUNC},
        {L"Caption", 0x68030001, INVOKE_PROPERTYGET},
        {L"Caption", 0x68030001, INVOKE_PROPERTYPUT},
        {L"BackColor", 0x68030000, INVOKE_PROPERTYGET},
        {L"BackColor", 0x68030000, INVOKE_PROPERTYPUT},
    };
    dispatchView->GetTypeAttr(&attributes);
    const UINT inherited = attributes->cFuncs - static_cast<UINT>(std::size(members));
    dispatchView->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < std::size(members); ++i) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(dispatchView->GetFuncDesc(inherited + i, &function), S_OK);
        dispatchView->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr);
        EXPECT_STREQ(name, members[i].name) << "member " << i;
        EXPECT_EQ(function->memid, members[i].id) << "member " << i;
        EXPECT_EQ(function->invkind, members[i].kind) << "member " << i;
        SysFreeString(name);
        if (members[i].id == 0x68030008 && members[i].kind == INVOKE_PROPERTYPUT) {
            // OLE_COLOR stays the standard colour type, so property browsers offer a palette.
            const TYPEDESC& type = function->lprgelemdescParam[0].tdesc;
            ASSERT_EQ(type.vt, VT_USERDEFINED);
            ITypeInfo* colour = nullptr;
            dispatchView->GetRefTypeInfo(type.hreftype, &colour);
            colour->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
            EXPECT_STREQ(name, L"OLE_COLOR");
            SysFreeString(name);
            colour->Release();
            dispatchView->GetDocumentation(function->memid, nullptr, &help, nullptr, nullptr);
            EXPECT_STREQ(help, L"返回/设置对象中文本和图形的前景色。");
            SysFreeString(help);
        }
        dispatchView->ReleaseFuncDesc(function);
    }
    if (dispatchView != info) {
        dispatchView->Release();
    }
    info->Release();
    typeLibrary->Release();
}

// Wine's ATL container hosts the registered control by its programmatic identifier.
TEST(AtlContainer, HostsTheRegisteredControl) {
    HMODULE atl = LoadLibraryW(L"atl.dll");
    ASSERT_NE(atl, nullptr);
    auto init = reinterpret_cast<BOOL(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
    auto getControl = reinterpret_cast<HRESULT(WINAPI*)(HWND, IUnknown**)>(
        reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
    ASSERT_TRUE(init != nullptr && getControl != nullptr);
    ASSERT_TRUE(init());
    auto registerServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(library().module(), "DllRegisterServer")));
    auto unregisterServer = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(library().module(), "DllUnregisterServer")));
    ASSERT_EQ(registerServer(), S_OK);

    HWND form = CreateWindowExW(0, L"STATIC", L"ATL host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                300, 160, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND host = CreateWindowExW(0, L"AtlAxWin", L"VelmoBtn.VelmoButton", WS_CHILD | WS_VISIBLE, 20,
                                20, 140, 40, form, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    IUnknown* control = nullptr;
    ASSERT_EQ(getControl(host, &control), S_OK);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(captionOf(control), L"VelmoButton");
    EXPECT_EQ(putProperty(control, L"Caption", variantOf(L"ATL 容器")), S_OK);
    EXPECT_EQ(putProperty(control, L"BackColor", variantOf(static_cast<long>(RGB(90, 150, 90)))),
              S_OK);
    MSG message;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 200) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
    IOleWindow* window = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)), S_OK);
    HWND surface = nullptr;
    EXPECT_EQ(window->GetWindow(&surface), S_OK);
    window->Release();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(IsWindowVisible(surface));
    RECT area{};
    GetClientRect(surface, &area);
    EXPECT_EQ(area.right, 140);
    EXPECT_EQ(area.bottom, 40);
    const winauto::RgbImage shown = winauto::captureWindow(surface);
    const std::size_t at = (static_cast<std::size_t>(20) * shown.width + 8) * 3;
    EXPECT_EQ(RGB(shown.pixels[at], shown.pixels[at + 1], shown.pixels[at + 2]), RGB(90, 150, 90));
    saveScreenshot(form, "atl-container");
    control->Release();
    DestroyWindow(form);
    EXPECT_EQ(unregisterServer(), S_OK);
}

} // namespace
} // namespace velmobtn_test
