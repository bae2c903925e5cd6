// Forms saved by other programs, damaged or hostile, loaded into the real control in a form of our
// own: random property bags (values of every type, huge and odd texts, foreign objects, keys left
// out) and random streams (valid saves truncated, bits flipped, lengths made huge). Whatever
// Load answers, the control must stay usable: a property can be set and the face paints. A crash
// of the control ends this host, which fails the test.
#include <windows.h>

#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "control_library.hpp"
#include "test_container.hpp"

namespace velmobtn_test {
namespace {

// Cases per run, and the seed that makes them: the same cases on every run, and a failure names
// the case that shows it.
constexpr int kCases = 2000;
constexpr std::uint32_t kSeed = 20261213;
constexpr RECT kPosition{40, 40, 160, 72};

const wchar_t* const kKeys[] = {L"Font",    L"ForeColor", L"MouseIcon", L"MousePointer",
                                L"Enabled", L"ShowFoucs", L"Icon",      L"IconMaskColor",
                                L"Caption", L"BackColor"};

// Sets the caption, reads it back, repaints the control's window (when it is shown) and draws
// its face elsewhere.
::testing::AssertionResult staysUsable(IUnknown* control, HWND window) {
    const HRESULT set = putProperty(control, L"Caption", variantOf(L"确定(&Y)"));
    if (set != S_OK) {
        return ::testing::AssertionFailure() << "setting the caption: " << describeHresult(set);
    }
    VARIANT read = getProperty(control, L"Caption");
    const bool same = read.vt == VT_BSTR && std::wstring(read.bstrVal) == L"确定(&Y)";
    VariantClear(&read);
    if (!same) {
        return ::testing::AssertionFailure() << "the caption does not read back";
    }
    if (window != nullptr &&
        !RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW)) {
        return ::testing::AssertionFailure() << "the control's window does not paint";
    }
    IViewObject* view = nullptr;
    control->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECTL bounds{0, 0, 120, 32};
    const HRESULT drawn = view != nullptr
                              ? view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory,
                                           &bounds, nullptr, nullptr, 0)
                              : E_NOINTERFACE;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    if (view != nullptr) {
        view->Release();
    }
    if (drawn != S_OK) {
        return ::testing::AssertionFailure() << "drawing the face: " << describeHresult(drawn);
    }
    return ::testing::AssertionSuccess();
}

class Fuzz {
  public:
    explicit Fuzz(std::uint32_t seed) : random_(seed) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }
    std::uint32_t bits() { return static_cast<std::uint32_t>(random_()); }

    // Mostly short texts, sometimes far beyond the caption's limit; any UTF-16 unit, lone
    // surrogates and NULs included.
    std::wstring text() {
        const int length = chance(10) ? 60000 + below(20000) : below(40);
        std::wstring text(static_cast<std::size_t>(length), L'x');
        for (wchar_t& unit : text) {
            unit = static_cast<wchar_t>(chance(50) ? L' ' + below(95) : below(0x10000));
        }
        return text;
    }

    IFontDisp* font() {
        FONTDESC description{};
        description.cbSizeofstruct = sizeof(FONTDESC);
        const std::wstring name = chance(50) ? L"宋体" : text().substr(0, 40);
        description.lpstrName = const_cast<LPOLESTR>(name.c_str());
        description.cySize.int64 =
            chance(80) ? below(1000000) : static_cast<LONGLONG>(bits()) << 20;
        description.sWeight = static_cast<SHORT>(below(2000) - 100);
        description.sCharset = static_cast<SHORT>(below(256));
        description.fItalic = chance(50);
        IFontDisp* font = nullptr;
        OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font));
        return font;
    }

    IPictureDisp* picture() {
        PICTDESC description{};
        description.cbSizeofstruct = sizeof(PICTDESC);
        HBITMAP bitmap = nullptr;
        if (chance(50)) {
            const int width = 1 + below(64);
            const int height = 1 + below(64);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
            for (auto& pixel : pixels) {
                pixel = bits();
            }
            bitmap = CreateBitmap(width, height, 1, 32, pixels.data());
            description.picType = PICTYPE_BITMAP;
            description.bmp.hbitmap = bitmap;
        } else {
            description.picType = PICTYPE_NONE;
        }
        IPictureDisp* picture = nullptr;
        OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                                 reinterpret_cast<void**>(&picture));
        return picture;
    }

    // A value of any type a bag may hold.
    VARIANT value() {
        VARIANT v;
        VariantInit(&v);
        switch (below(12)) {
        case 0:
            v.vt = VT_NULL;
            break;
        case 1:
            v.vt = VT_I2;
            v.iVal = static_cast<SHORT>(bits());
            break;
        case 2:
            v.vt = VT_I4;
            v.lVal = static_cast<LONG>(bits());
            break;
        case 3:
            v.vt = VT_BOOL;
            v.boolVal = static_cast<VARIANT_BOOL>(chance(50) ? bits() : VARIANT_TRUE);
            break;
        case 4: {
            const double values[] = {0.0, -1.0, 1e300, -1e300, 4294967296.0, 0.5, 65535.5};
            v.vt = VT_R8;
            v.dblVal = chance(30) ? std::numeric_limits<double>::quiet_NaN() : values[below(7)];
            break;
        }
        case 5:
        case 6: {
            const std::wstring content = text();
            v.vt = VT_BSTR;
            v.bstrVal = SysAllocStringLen(content.data(), static_cast<UINT>(content.size()));
            break;
        }
        case 7:
            v.vt = VT_DISPATCH;
            v.pdispVal = font();
            break;
        case 8:
            v.vt = VT_DISPATCH;
            v.pdispVal = picture();
            break;
        case 9:
            v.vt = chance(50) ? VT_DISPATCH : VT_UNKNOWN;
            v.punkVal = nullptr;
            break;
        case 10:
            v.vt = VT_ERROR;
            v.scode = DISP_E_PARAMNOTFOUND;
            break;
        default:
            v.vt = VT_DATE;
            v.date = static_cast<double>(bits());
            break;
        }
        return v;
    }

    // A saved bag with some keys changed to random values, some left out, some unknown added.
    void mutate(MemoryBag& bag, const MemoryBag& saved) {
        for (const wchar_t* key : kKeys) {
            if (chance(15)) {
                continue;
            }
            VARIANT v = value();
            const VARIANT* kept = saved.find(key);
            bag.put(key, kept != nullptr && chance(40) ? *kept : v);
            VariantClear(&v);
        }
        if (chance(20)) {
            VARIANT v = value();
            bag.put(text().substr(0, 12), v);
            VariantClear(&v);
        }
    }

    // A saved stream truncated, with bits flipped, bytes replaced or a 32-bit length made huge.
    std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> bytes) {
        const int changes = 1 + below(4);
        for (int i = 0; i < changes && !bytes.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(below(static_cast<int>(bytes.size())));
            switch (below(4)) {
            case 0:
                bytes.resize(at);
                break;
            case 1:
                bytes[at] ^= static_cast<std::uint8_t>(1u << below(8));
                break;
            case 2:
                bytes[at] = static_cast<std::uint8_t>(bits());
                break;
            default:
                for (std::size_t k = at; k < at + 4 && k < bytes.size(); ++k) {
                    bytes[k] = 0xFF;
                }
                break;
            }
        }
        return bytes;
    }

    // Random bytes, half of them after the saved stream's header so that the values are read.
    std::vector<std::uint8_t> noise(const std::vector<std::uint8_t>& saved) {
        std::vector<std::uint8_t> bytes;
        if (chance(50)) {
            bytes.assign(saved.begin(), saved.begin() + std::min<std::size_t>(10, saved.size()));
        }
        for (int i = below(200); i > 0; --i) {
            bytes.push_back(static_cast<std::uint8_t>(bits()));
        }
        return bytes;
    }

  private:
    std::mt19937 random_;
};

class PersistedForms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(library().factory(), nullptr);
        // A form that changed every property, with a font and an icon of its own, saved both ways.
        TestContainer designer;
        ASSERT_EQ(designer.create(library().factory(), nullptr, kPosition), S_OK);
        Fuzz values(kSeed);
        const struct {
            const wchar_t* key;
            VARIANT value;
        } changes[] = {
            {L"Caption", variantOf(L"保存(&S)")}, {L"BackColor", variantOf(0x00C0C0C0L)},
            {L"ForeColor", variantOf(0x123456L)}, {L"IconMaskColor", variantOf(0x00FF00FFL)},
            {L"MousePointer", shortOf(11)},       {L"ShowFoucs", booleanOf(true)},
            {L"Enabled", booleanOf(false)},
        };
        for (const auto& change : changes) {
            putProperty(designer.control(), change.key, change.value);
        }
        putProperty(designer.control(), L"Icon", pictureVariant(values.picture()), true);

        IPersistPropertyBag* toBag = nullptr;
        designer.control()->QueryInterface(IID_IPersistPropertyBag,
                                           reinterpret_cast<void**>(&toBag));
        ASSERT_EQ(toBag->Save(&savedBag, TRUE, TRUE), S_OK);
        toBag->Release();

        IStream* stream = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        IPersistStreamInit* toStream = nullptr;
        designer.control()->QueryInterface(IID_IPersistStreamInit,
                                           reinterpret_cast<void**>(&toStream));
        ASSERT_EQ(toStream->Save(stream, TRUE), S_OK);
        toStream->Release();
        STATSTG status{};
        stream->Stat(&status, STATFLAG_NONAME);
        savedStream.resize(static_cast<std::size_t>(status.cbSize.QuadPart));
        const LARGE_INTEGER start{};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        ULONG got = 0;
        stream->Read(savedStream.data(), static_cast<ULONG>(savedStream.size()), &got);
        stream->Release();
        ASSERT_EQ(got, savedStream.size());
    }

    MemoryBag savedBag;
    std::vector<std::uint8_t> savedStream;
};

TEST_F(PersistedForms, TheSavesThemselvesLoad) {
    TestContainer fromBag;
    EXPECT_EQ(fromBag.create(library().factory(), &savedBag, kPosition), S_OK);
    EXPECT_TRUE(staysUsable(fromBag.control(), fromBag.controlWindow()));
    EXPECT_GT(savedStream.size(), 100u);
}

// Loads one case's stream into a control, after a new instance's values as a container does.
HRESULT loadStream(IUnknown* control, const std::vector<std::uint8_t>& bytes) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    IPersistStreamInit* persist = nullptr;
    control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&persist));
    persist->InitNew();
    const HRESULT result = persist->Load(stream);
    persist->Release();
    stream->Release();
    return result;
}

HRESULT loadBag(IUnknown* control, MemoryBag& bag) {
    IPersistPropertyBag* persist = nullptr;
    control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
    const HRESULT result = persist->Load(&bag, nullptr);
    persist->Release();
    return result;
}

TEST_F(PersistedForms, RandomBagsAndStreamsLeaveAUsableControl) {
    Fuzz fuzz(kSeed);
    int loaded = 0;
    // Every eighth case is loaded by the form that shows the control in place with its window;
    // the others by a control object alone, as a designer reads a form before showing it (showing
    // costs the most time).
    TestContainer form;
    for (int index = 0; index < kCases; ++index) {
        MemoryBag bag;
        std::vector<std::uint8_t> bytes;
        const bool fromBag = fuzz.chance(50);
        if (fromBag) {
            fuzz.mutate(bag, savedBag);
        } else {
            bytes = fuzz.chance(10) ? fuzz.noise(savedStream) : fuzz.mutate(savedStream);
        }
        IUnknown* control = nullptr;
        HWND window = nullptr;
        HRESULT result = S_OK;
        if (index % 8 == 0) {
            form.destroyControl();
            result = fromBag ? form.create(library().factory(), &bag, kPosition)
                             : form.create(library().factory(), nullptr, kPosition);
            control = form.control();
            control->AddRef();
            window = form.controlWindow();
            if (!fromBag) {
                result = loadStream(control, bytes);
            }
        } else {
            ASSERT_EQ(library().factory()->CreateInstance(nullptr, IID_IUnknown,
                                                          reinterpret_cast<void**>(&control)),
                      S_OK);
            result = fromBag ? loadBag(control, bag) : loadStream(control, bytes);
        }
        loaded += SUCCEEDED(result);
        const ::testing::AssertionResult usable = staysUsable(control, window);
        control->Release();
        ASSERT_TRUE(usable) << "case " << index << " of seed " << kSeed << ", from a "
                            << (fromBag ? "bag" : "stream");
    }
    // Some damage leaves a form that still loads; most does not.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, kCases);
}

} // namespace
} // namespace velmobtn_test
