// The library under test and the way scripts reach the control's properties, shared by the hosted
// tests and the saved-forms test.
#include "control_library.hpp"

namespace velmobtn_test {

std::filesystem::path programFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

Library& library() {
    static Library instance;
    return instance;
}

VARIANT variantOf(long value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT variantOf(const wchar_t* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

VARIANT shortOf(short value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

VARIANT booleanOf(bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

HRESULT putProperty(IUnknown* control, const wchar_t* name, VARIANT value, bool reference) {
    IDispatch* dispatch = nullptr;
    HRESULT result = control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(result)) {
        VariantClear(&value);
        return result;
    }
    DISPID id = 0;
    auto* names = const_cast<LPOLESTR>(name);
    result = dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
    if (SUCCEEDED(result)) {
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{&value, &named, 1, 1};
        result = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                  reference ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT,
                                  &parameters, nullptr, nullptr, nullptr);
    }
    dispatch->Release();
    VariantClear(&value);
    return result;
}

VARIANT getProperty(IUnknown* control, const wchar_t* name) {
    VARIANT result;
    VariantInit(&result);
    IDispatch* dispatch = nullptr;
    if (FAILED(control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
        return result;
    }
    DISPID id = 0;
    auto* names = const_cast<LPOLESTR>(name);
    if (SUCCEEDED(dispatch->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id))) {
        DISPPARAMS none{};
        dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                         nullptr, nullptr);
    }
    dispatch->Release();
    return result;
}

VARIANT pictureVariant(IPictureDisp* picture) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = picture;
    return v;
}

} // namespace velmobtn_test
