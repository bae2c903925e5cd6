#include "stream_bag.hpp"

#include <cstdint>

namespace velmobtn {

namespace {

constexpr std::uint32_t kMagic = 0x4E544256; // "VBTN"
constexpr std::uint16_t kVersion = 1;
// Limits that no saved control reaches: a damaged stream cannot make the control allocate more.
constexpr std::uint32_t kMaxValues = 64;
constexpr std::uint32_t kMaxText = 65535;

template <typename T> HRESULT readValue(IStream* stream, T& value) {
    ULONG got = 0;
    const HRESULT result = stream->Read(&value, sizeof(T), &got);
    if (FAILED(result)) {
        return result;
    }
    return got == sizeof(T) ? S_OK : STG_E_READFAULT;
}

template <typename T> HRESULT writeValue(IStream* stream, const T& value) {
    ULONG put = 0;
    const HRESULT result = stream->Write(&value, sizeof(T), &put);
    if (FAILED(result)) {
        return result;
    }
    return put == sizeof(T) ? S_OK : STG_E_WRITEFAULT;
}

HRESULT readText(IStream* stream, std::wstring& text) {
    std::uint32_t length = 0;
    HRESULT result = readValue(stream, length);
    if (FAILED(result)) {
        return result;
    }
    if (length > kMaxText) {
        return STG_E_DOCFILECORRUPT;
    }
    text.assign(length, L'\0');
    for (std::uint32_t i = 0; i < length && SUCCEEDED(result); ++i) {
        std::uint16_t unit = 0;
        result = readValue(stream, unit);
        text[i] = static_cast<wchar_t>(unit);
    }
    return result;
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
    std::uint32_t magic = 0;
    std::uint16_t version = 0;
    std::uint32_t count = 0;
    HRESULT result = readValue(stream, magic);
    if (SUCCEEDED(result)) {
        result = readValue(stream, version);
    }
    if (SUCCEEDED(result)) {
        result = readValue(stream, count);
    }
    if (FAILED(result)) {
        return result;
    }
    if (magic != kMagic || version != kVersion || count > kMaxValues) {
        return STG_E_DOCFILECORRUPT;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring name;
        std::uint16_t type = 0;
        result = readText(stream, name);
        if (SUCCEEDED(result)) {
            result = readValue(stream, type);
        }
        if (FAILED(result)) {
            return result;
        }
        VARIANT value;
        VariantInit(&value);
        switch (type) {
        case VT_I2:
        case VT_BOOL:
            result = readValue(stream, value.iVal);
            break;
        case VT_I4:
            result = readValue(stream, value.lVal);
            break;
        case VT_BSTR: {
            std::wstring text;
            result = readText(stream, text);
            if (SUCCEEDED(result)) {
                value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
                result = value.bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
            }
            break;
        }
        case VT_UNKNOWN:
            result =
                OleLoadFromStream(stream, IID_IUnknown, reinterpret_cast<void**>(&value.punkVal));
            break;
        default:
            result = STG_E_DOCFILECORRUPT;
            break;
        }
        if (FAILED(result)) {
            return result;
        }
        value.vt = type;
        try {
            values_.emplace_back(std::move(name), value);
        } catch (...) {
            VariantClear(&value);
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

HRESULT StreamBag::writeTo(IStream* stream) const {
    HRESULT result = writeValue(stream, kMagic);
    if (SUCCEEDED(result)) {
        result = writeValue(stream, kVersion);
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

HRESULT STDMETHODCALLTYPE StreamBag::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyBag)) {
        *object = static_cast<IPropertyBag*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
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
