#include "com_guard.hpp"

namespace velmobtn {

HRESULT reportFailure(HRESULT result, const wchar_t* description, const IID& source) {
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(source);
        create->SetSource(const_cast<LPOLESTR>(L"VelmoBtn.VelmoButton"));
        create->SetDescription(const_cast<LPOLESTR>(description));
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return result;
}

} // namespace velmobtn
