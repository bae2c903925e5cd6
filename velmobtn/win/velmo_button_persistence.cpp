#include "velmo_button.hpp"

#include "com_guard.hpp"
#include "com_ids.hpp"
#include "stream_bag.hpp"
#include "velmobtn/ole_boolean.hpp"
#include "velmobtn/stored_properties.hpp"

namespace velmobtn {

namespace {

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

std::u16string readText(IPropertyBag* bag, const wchar_t* name, const std::u16string& fallback) {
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

void writeText(IPropertyBag* bag, const wchar_t* name, const std::u16string& value,
               const std::u16string& fallback) {
    if (value == fallback) {
        return;
    }
    VARIANT variant;
    variant.vt = VT_BSTR;
    variant.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(value.data()),
                                        static_cast<UINT>(value.size()));
    if (variant.bstrVal == nullptr) {
        throw ComError(E_OUTOFMEMORY, L"Out of memory");
    }
    const HRESULT result = bag->Write(name, &variant);
    SysFreeString(variant.bstrVal);
    throwIfFailed(result, L"Cannot save the property");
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

// The row's key as the bag takes it.
const wchar_t* keyOf(const PropertyRow& row) {
    return reinterpret_cast<const wchar_t*>(row.name);
}

std::u16string textDefault(const PropertyRow& row) {
    return row.text != nullptr ? row.text : u"";
}

} // namespace

HRESULT STDMETHODCALLTYPE VelmoButton::GetClassID(CLSID* classId) {
    if (classId == nullptr) {
        return E_POINTER;
    }
    *classId = kVelmoButtonClassId;
    return S_OK;
}

// A new instance: every property takes its row's value. Nothing is painted here; the next show
// paints.
HRESULT STDMETHODCALLTYPE VelmoButton::InitNew() {
    return guardCall(IID_IPersistPropertyBag, [&] {
        for (const PropertyRow& row : kPropertyTable) {
            const std::size_t slot = PersistedProperties::slot(row.id);
            switch (row.kind) {
            case PropertyKind::Font:
                setSurfaceFont(row.newObject == NewObject::AmbientFont ? ambientFont().get()
                                                                       : nullptr);
                break;
            case PropertyKind::Picture:
                properties_.setPicture(row.id, row.newObject == NewObject::EmptyPicture
                                                   ? emptyPicture().get()
                                                   : nullptr);
                break;
            case PropertyKind::Text:
                properties_.texts[slot] = textDefault(row);
                break;
            default:
                properties_.numbers[slot] = row.number;
                break;
            }
        }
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

// The keys in the table's order, each with its row's default. The values apply straight to the
// fields and the surface, without notification. A value that cannot be converted stops the read
// there; the keys before it stay applied and the rest keep a new instance's values, so the control
// is always usable. A key the control does not know (one a later version saved) is left alone.
void VelmoButton::loadFromBag(IPropertyBag* bag) {
    InitNew();
    const ComPtr<IFont> ambient(properties_.font());
    for (const PropertyRow& row : kPropertyTable) {
        const wchar_t* key = keyOf(row);
        const std::size_t slot = PersistedProperties::slot(row.id);
        switch (row.kind) {
        case PropertyKind::Font:
            if (ComPtr<IFont> font = readObject<IFont>(bag, key, IID_IFont)) {
                ComPtr<IFont> copy;
                throwIfFailed(font->Clone(copy.put()), L"Invalid property value");
                setSurfaceFont(copy.get());
            } else {
                setSurfaceFont(ambient.get());
            }
            break;
        case PropertyKind::Picture:
            properties_.setPicture(row.id,
                                   readObject<IPictureDisp>(bag, key, IID_IPictureDisp).get());
            break;
        case PropertyKind::Colour:
            properties_.numbers[slot] = readInteger(bag, key, row.number);
            break;
        case PropertyKind::Short:
            storeNumber(row.id, readShort(bag, key, static_cast<short>(row.number)));
            break;
        case PropertyKind::Boolean:
            storeNumber(row.id, readBoolean(bag, key, static_cast<VARIANT_BOOL>(row.number)));
            break;
        case PropertyKind::Text:
            properties_.texts[slot] = readText(bag, key, textDefault(row));
            break;
        }
    }
    properties_.dirty = false;
}

// A value equal to its default is not stored; neither is a font equal to the container's, nor a
// picture without an image.
void VelmoButton::saveToBag(IPropertyBag* bag) {
    for (const PropertyRow& row : kPropertyTable) {
        const wchar_t* key = keyOf(row);
        switch (row.kind) {
        case PropertyKind::Font: {
            const ComPtr<IFont> ambient = ambientFont();
            IFont* font = properties_.font();
            if (font != nullptr && !(ambient && font->IsEqual(ambient.get()) == S_OK)) {
                ComPtr<IDispatch> dispatch = ComPtr<IFont>(font).query<IDispatch>(IID_IDispatch);
                VARIANT variant;
                variant.vt = VT_DISPATCH;
                variant.pdispVal = dispatch.get();
                writeKey(bag, key, variant);
            }
            break;
        }
        case PropertyKind::Picture:
            writePicture(bag, key, properties_.picture(row.id));
            break;
        case PropertyKind::Colour:
            writeInteger(bag, key, properties_.number(row.id), row.number);
            break;
        case PropertyKind::Short:
            writeShort(bag, key, VT_I2, static_cast<short>(properties_.number(row.id)),
                       static_cast<short>(row.number));
            break;
        case PropertyKind::Boolean:
            writeShort(bag, key, VT_BOOL, properties_.boolean(row.id),
                       static_cast<short>(row.number));
            break;
        case PropertyKind::Text:
            writeText(bag, key, properties_.text(row.id), textDefault(row));
            break;
        }
    }
}

} // namespace velmobtn
