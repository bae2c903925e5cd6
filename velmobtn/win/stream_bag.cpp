#include "stream_bag.hpp"

#include "com_ptr.hpp"
#include "interface_map.hpp"
#include "velmobtn/stored_properties.hpp"

#include <cstdint>

namespace velmobtn {

namespace {

// The stream's bytes for the stored-property reader, with the OLE objects loaded from it in order.
class StreamSource final : public StoredSource {
  public:
    explicit StreamSource(IStream* stream) : stream_(stream) {}

    bool read(void* into, std::size_t size) override {
        ULONG got = 0;
        const HRESULT result = stream_->Read(into, static_cast<ULONG>(size), &got);
        failure_ = FAILED(result) ? result : got == size ? S_OK : STG_E_READFAULT;
        return SUCCEEDED(failure_);
    }

    bool readObject() override {
        ComPtr<IUnknown> object;
        failure_ = OleLoadFromStream(stream_, IID_IUnknown, reinterpret_cast<void**>(object.put()));
        if (FAILED(failure_)) {
            return false;
        }
        objects_.push_back(std::move(object));
        return true;
    }

    HRESULT failure() const { return failure_; }
    std::vector<ComPtr<IUnknown>>& objects() { return objects_; }

  private:
    IStream* stream_;
    HRESULT failure_ = S_OK;
    std::vector<ComPtr<IUnknown>> objects_;
};

template <typename T> HRESULT writeValue(IStream* stream, const T& value) {
    ULONG put = 0;
    const HRESULT result = stream->Write(&value, sizeof(T), &put);
    if (FAILED(result)) {
        return result;
    }
    return put == sizeof(T) ? S_OK : STG_E_WRITEFAULT;
}

HRESULT writeText(IStream* stream, const wchar_t* text, std::uint32_t length) {
    HRESULT result = writeValue(stream, length);
    for (std::uint32_t i = 0; i < length && SUCCEEDED(result); ++i) {
        result = writeValue(stream, static_cast<std::uint16_t>(text[i]));
    }
    return result;
}

} // namespace

StreamBag::~StreamBag() {
    for (auto& entry : values_) {
        VariantClear(&entry.second);
    }
}

HRESULT StreamBag::readFrom(IStream* stream) {
    StreamSource source(stream);
    const auto read = readStoredProperties(source);
    if (const auto* failure = std::get_if<StoredReadFailure>(&read)) {
        return *failure == StoredReadFailure::Corrupt ? STG_E_DOCFILECORRUPT : source.failure();
    }
    auto object = source.objects().begin();
    for (const StoredValue& stored : std::get<std::vector<StoredValue>>(read)) {
        VARIANT value;
        VariantInit(&value);
        value.vt = static_cast<VARTYPE>(stored.type);
        switch (stored.type) {
        case StoredType::Short:
        case StoredType::Boolean:
            value.iVal = static_cast<SHORT>(stored.number);
            break;
        case StoredType::Long:
            value.lVal = stored.number;
            break;
        case StoredType::Text:
            value.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(stored.text.data()),
                                              static_cast<UINT>(stored.text.size()));
            if (value.bstrVal == nullptr) {
                return E_OUTOFMEMORY;
            }
            break;
        case StoredType::Object:
            value.punkVal = (object++)->detach();
            break;
        }
        try {
            values_.emplace_back(std::wstring(stored.name.begin(), stored.name.end()), value);
        } catch (...) {
            VariantClear(&value);
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

HRESULT StreamBag::writeTo(IStream* stream) const {
    HRESULT result = writeValue(stream, kStoredMagic);
    if (SUCCEEDED(result)) {
        result = writeValue(stream, kStoredVersion);
    }
    if (SUCCEEDED(result)) {
        result = writeValue(stream, static_cast<std::uint32_t>(values_.size()));
    }
    for (const auto& [name, value] : values_) {
        if (SUCCEEDED(result)) {
            result = writeText(stream, name.c_str(), static_cast<std::uint32_t>(name.size()));
        }
        if (SUCCEEDED(result)) {
            result = writeValue(stream, static_cast<std::uint16_t>(value.vt));
        }
        if (FAILED(result)) {
            return result;
        }
        switch (value.vt) {
        case VT_I2:
        case VT_BOOL:
            result = writeValue(stream, value.iVal);
            break;
        case VT_I4:
            result = writeValue(stream, value.lVal);
            break;
        case VT_BSTR:
            result = writeText(stream, value.bstrVal, SysStringLen(value.bstrVal));
            break;
        case VT_UNKNOWN: {
            IPersistStream* persist = nullptr;
            result = value.punkVal->QueryInterface(IID_IPersistStream,
                                                   reinterpret_cast<void**>(&persist));
            if (SUCCEEDED(result)) {
                result = OleSaveToStream(persist, stream);
                persist->Release();
            }
            break;
        }
        default:
            result = E_UNEXPECTED;
            break;
        }
    }
    return result;
}

namespace {

const InterfaceEntry<StreamBag> kBagInterfaces[] = {
    interfaceEntry<StreamBag, IPropertyBag>(IID_IUnknown),
    interfaceEntry<StreamBag, IPropertyBag>(IID_IPropertyBag),
};

} // namespace

HRESULT STDMETHODCALLTYPE StreamBag::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kBagInterfaces, iid, object);
}

HRESULT STDMETHODCALLTYPE StreamBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    if (name == nullptr || value == nullptr) {
        return E_POINTER;
    }
    for (const auto& entry : values_) {
        if (entry.first == name) {
            VariantInit(value);
            return VariantCopy(value, const_cast<VARIANT*>(&entry.second));
        }
    }
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE StreamBag::Write(LPCOLESTR name, VARIANT* value) {
    if (name == nullptr || value == nullptr) {
        return E_POINTER;
    }
    VARIANT stored;
    VariantInit(&stored);
    HRESULT result = S_OK;
    switch (value->vt) {
    case VT_I2:
    case VT_BOOL:
    case VT_I4:
    case VT_BSTR:
        result = VariantCopy(&stored, value);
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (value->punkVal == nullptr) {
            return S_OK;
        }
        stored.vt = VT_UNKNOWN;
        result =
            value->punkVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&stored.punkVal));
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(result)) {
        return result;
    }
    try {
        values_.emplace_back(name, stored);
    } catch (...) {
        VariantClear(&stored);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace velmobtn
