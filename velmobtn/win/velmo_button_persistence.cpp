#include "velmo_button.hpp"

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "stream_bag.hpp"
#include "velmobtn/ole_boolean.hpp"
#include "velmobtn/stored_properties.hpp"

namespace velmobtn {

namespace {

constexpr OLE_COLOR kDefaultForeColor = 0;
constexpr short kDefaultMousePointer = 0;
constexpr VARIANT_BOOL kDefaultEnabled = VARIANT_TRUE;
constexpr VARIANT_BOOL kDefaultShowFoucs = VARIANT_FALSE;
constexpr OLE_COLOR kDefaultIconMaskColor = 0x00FF0000;
constexpr const char16_t* kDefaultCaption = u"VelmoButton";
constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;

class Variant {
  public:
    Variant() { VariantInit(&value_); }
    ~Variant() { VariantClear(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* get() { return &value_; }
    VARIANT& operator*() { return value_; }

  private:
    VARIANT value_;
};

// One key of the bag, or nothing when the bag does not hold it.
bool readKey(IPropertyBag* bag, const wchar_t* name, Variant& value) {
    return SUCCEEDED(bag->Read(name, value.get(), nullptr)) && (*value).vt != VT_EMPTY;
}

Variant& convert(Variant& value, VARTYPE type) {
    throwIfFailed(VariantChangeType(value.get(), value.get(), 0, type), L"Invalid property value");
    return value;
}

std::int32_t readInteger(IPropertyBag* bag, const wchar_t* name, std::int32_t fallback) {
    Variant value;
    return readKey(bag, name, value) ? (*convert(value, VT_I4)).lVal : fallback;
}

short readShort(IPropertyBag* bag, const wchar_t* name, short fallback) {
    Variant value;
    return readKey(bag, name, value) ? (*convert(value, VT_I2)).iVal : fallback;
}

VARIANT_BOOL readBoolean(IPropertyBag* bag, const wchar_t* name, VARIANT_BOOL fallback) {
    Variant value;
    return readKey(bag, name, value) ? (*convert(value, VT_BOOL)).boolVal : fallback;
}

std::u16string readText(IPropertyBag* bag, const wchar_t* name, const char16_t* fallback) {
    Variant value;
    if (!readKey(bag, name, value)) {
        return fallback;
    }
    BSTR text = (*convert(value, VT_BSTR)).bstrVal;
    const UINT length = SysStringLen(text);
    // Longer captions come only from damaged bags or streams.
    if (length > kMaxStoredText) {
        throw ComError(kInvalidPropertyValue, L"Invalid property value");
    }
    return {reinterpret_cast<const char16_t*>(text), length};
}

// An object key: the object, or none for a missing key or a stored "Nothing".
template <typename T> ComPtr<T> readObject(IPropertyBag* bag, const wchar_t* name, const IID& iid) {
    Variant value;
    ComPtr<T> object;
    if (!readKey(bag, name, value)) {
        return object;
    }
    if ((*value).vt != VT_DISPATCH && (*value).vt != VT_UNKNOWN) {
        throw ComError(DISP_E_TYPEMISMATCH, L"Type mismatch");
    }
    if ((*value).punkVal == nullptr) {
        return object;
    }
    throwIfFailed((*value).punkVal->QueryInterface(iid, reinterpret_cast<void**>(object.put())),
                  L"Type mismatch");
    return object;
}

void writeKey(IPropertyBag* bag, const wchar_t* name, VARIANT& value) {
    throwIfFailed(bag->Write(name, &value), L"Cannot save the property");
}

void writeInteger(IPropertyBag* bag, const wchar_t* name, std::int32_t value,
                  std::int32_t fallback) {
    if (value != fallback) {
        VARIANT variant;
        variant.vt = VT_I4;
        variant.lVal = value;
        writeKey(bag, name, variant);
    }
}

void writeShort(IPropertyBag* bag, const wchar_t* name, VARTYPE type, short value, short fallback) {
    if (value != fallback) {
        VARIANT variant;
        variant.vt = type;
        variant.iVal = value;
        writeKey(bag, name, variant);
    }
}

bool hasImage(IPictureDisp* picture) {
    if (picture == nullptr) {
        return false;
    }
    ComPtr<IPicture> image;
    picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(image.put()));
    OLE_HANDLE handle = 0;
    return image && SUCCEEDED(image->get_Handle(&handle)) && handle != 0;
}

void writePicture(IPropertyBag* bag, const wchar_t* name, IPictureDisp* picture) {
    if (hasImage(picture)) {
        VARIANT variant;
        variant.vt = VT_DISPATCH;
        variant.pdispVal = picture;
        writeKey(bag, name, variant);
    }
}

// An empty picture: a picture object without an image.
ComPtr<IPictureDisp> emptyPicture() {
    PICTDESC description{sizeof(PICTDESC), PICTYPE_NONE, {}};
    ComPtr<IPictureDisp> picture;
    OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE,
                             reinterpret_cast<void**>(picture.put()));
    return picture;
}

} // namespace

HRESULT STDMETHODCALLTYPE VelmoButton::GetClassID(CLSID* classId) {
    if (classId == nullptr) {
        return E_POINTER;
    }
    *classId = kVelmoButtonClassId;
    return S_OK;
}

// A new instance: nothing is painted here; the next show paints.
HRESULT STDMETHODCALLTYPE VelmoButton::InitNew() {
    return guardCall(IID_IPersistPropertyBag, [&] {
        setSurfaceFont(ambientFont().get());
        properties_.enabled = kDefaultEnabled;
        properties_.showFoucs = kDefaultShowFoucs;
        properties_.icon = emptyPicture();
        properties_.iconMaskColor = kDefaultIconMaskColor;
        properties_.caption = kDefaultCaption;
        properties_.backColor = kDefaultBackColor;
        properties_.foreColor = kDefaultForeColor;
        properties_.dirty = false;
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::Load(IPropertyBag* bag, IErrorLog*) {
    if (bag == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IPersistPropertyBag, [&] {
        loadFromBag(bag);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    if (bag == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IPersistPropertyBag, [&] {
        saveToBag(bag);
        if (clearDirty) {
            properties_.dirty = false;
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::IsDirty() {
    return properties_.dirty ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE VelmoButton::Load(LPSTREAM stream) {
    if (stream == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IPersistStreamInit, [&] {
        StreamBag bag;
        const HRESULT result = bag.readFrom(stream);
        if (FAILED(result)) {
            // Nothing of a damaged stream is applied: the control keeps a new instance's values.
            InitNew();
            return result;
        }
        loadFromBag(&bag);
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::Save(LPSTREAM stream, BOOL clearDirty) {
    if (stream == nullptr) {
        return E_POINTER;
    }
    return guardCall(IID_IPersistStreamInit, [&] {
        StreamBag bag;
        saveToBag(&bag);
        throwIfFailed(bag.writeTo(stream), L"Cannot save the control");
        if (clearDirty) {
            properties_.dirty = false;
        }
        return S_OK;
    });
}

HRESULT STDMETHODCALLTYPE VelmoButton::GetSizeMax(ULARGE_INTEGER* size) {
    if (size != nullptr) {
        size->QuadPart = 0;
    }
    return E_NOTIMPL;
}

// The ten keys in their order, each with its default. The values apply straight to the fields
// and the surface, without notification. A value that cannot be converted stops the read there;
// the keys before it stay applied and the rest keep a new instance's values, so the control is
// always usable.
void VelmoButton::loadFromBag(IPropertyBag* bag) {
    InitNew();
    const ComPtr<IFont> ambient = properties_.font;

    ComPtr<IFont> font = readObject<IFont>(bag, L"Font", IID_IFont);
    if (font) {
        ComPtr<IFont> copy;
        throwIfFailed(font->Clone(copy.put()), L"Invalid property value");
        setSurfaceFont(copy.get());
    } else {
        setSurfaceFont(ambient.get());
    }
    properties_.foreColor =
        static_cast<OLE_COLOR>(readInteger(bag, L"ForeColor", kDefaultForeColor));
    properties_.mouseIcon = readObject<IPictureDisp>(bag, L"MouseIcon", IID_IPictureDisp);
    setSurfacePointer(readShort(bag, L"MousePointer", kDefaultMousePointer));
    properties_.enabled = readBoolean(bag, L"Enabled", kDefaultEnabled);
    properties_.showFoucs = readBoolean(bag, L"ShowFoucs", kDefaultShowFoucs);
    properties_.icon = readObject<IPictureDisp>(bag, L"Icon", IID_IPictureDisp);
    properties_.iconMaskColor = static_cast<OLE_COLOR>(
        readInteger(bag, L"IconMaskColor", static_cast<std::int32_t>(kDefaultIconMaskColor)));
    properties_.caption = readText(bag, L"Caption", kDefaultCaption);
    properties_.backColor = static_cast<OLE_COLOR>(
        readInteger(bag, L"BackColor", static_cast<std::int32_t>(kDefaultBackColor)));
    properties_.dirty = false;
}

// A value equal to its default is not stored.
void VelmoButton::saveToBag(IPropertyBag* bag) {
    const ComPtr<IFont> ambient = ambientFont();
    if (properties_.font && !(ambient && properties_.font->IsEqual(ambient.get()) == S_OK)) {
        ComPtr<IDispatch> font = properties_.font.query<IDispatch>(IID_IDispatch);
        VARIANT variant;
        variant.vt = VT_DISPATCH;
        variant.pdispVal = font.get();
        writeKey(bag, L"Font", variant);
    }
    writeInteger(bag, L"ForeColor", static_cast<std::int32_t>(properties_.foreColor),
                 kDefaultForeColor);
    writePicture(bag, L"MouseIcon", properties_.mouseIcon.get());
    writeShort(bag, L"MousePointer", VT_I2, properties_.mousePointer, kDefaultMousePointer);
    writeShort(bag, L"Enabled", VT_BOOL, properties_.enabled, kDefaultEnabled);
    writeShort(bag, L"ShowFoucs", VT_BOOL, properties_.showFoucs, kDefaultShowFoucs);
    writePicture(bag, L"Icon", properties_.icon.get());
    writeInteger(bag, L"IconMaskColor", static_cast<std::int32_t>(properties_.iconMaskColor),
                 static_cast<std::int32_t>(kDefaultIconMaskColor));
    if (properties_.caption != kDefaultCaption) {
        VARIANT variant;
        variant.vt = VT_BSTR;
        variant.bstrVal =
            SysAllocStringLen(reinterpret_cast<const OLECHAR*>(properties_.caption.data()),
                              static_cast<UINT>(properties_.caption.size()));
        if (variant.bstrVal == nullptr) {
            throw ComError(E_OUTOFMEMORY, L"Out of memory");
        }
        const HRESULT result = bag->Write(L"Caption", &variant);
        SysFreeString(variant.bstrVal);
        throwIfFailed(result, L"Cannot save the property");
    }
    writeInteger(bag, L"BackColor", static_cast<std::int32_t>(properties_.backColor),
                 static_cast<std::int32_t>(kDefaultBackColor));
}

} // namespace velmobtn
