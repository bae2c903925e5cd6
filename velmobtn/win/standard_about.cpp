#include "standard_about.hpp"

#include <ocidl.h>

#include <new>

#include "com_ids.hpp"
#include "interface_map.hpp"
#include "server_module.hpp"
#include "single_interface_object.hpp"

namespace velmobtn {

namespace {

// The page's layout in twips (15 twips to the pixel at 96 dots per inch).
constexpr int kTwipsPerPixel = 15;
constexpr SIZE kPageSize{5925 / kTwipsPerPixel, 3495 / kTwipsPerPixel};

struct TextBlock {
    int left, top, width, height;
    const wchar_t* text;
    bool title;
};

constexpr TextBlock kBlocks[] = {
    {1410, 585, 4050, 255, L"VelmoBtn 按钮控件 V1.00", true},
    {1200, 900, 3630, 300, L"VelmoBtn 工作室 制作", false},
    {1095, 1425, 3510, 1575,
     L"欢迎使用 VelmoBtn 按钮控件！本控件为免费软件，可以自由复制和传播。"
     L"如有问题或建议，欢迎发电子邮件给作者：velmobtn@example.org",
     false},
};
constexpr int kRuleY = 1215;
constexpr int kRuleLeft = 810;
constexpr int kRuleRight = 4875;

int pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// The page, and the class's default interface _StandardAbout: a dual interface without members of
// its own, so its dispatch part knows no names.
class StandardAbout final : public SingleInterfaceObject<IPropertyPage>, public IDispatch {
  public:
    StandardAbout() : SingleInterfaceObject<IPropertyPage>(IID_IPropertyPage) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override {
        return SingleInterfaceObject<IPropertyPage>::AddRef();
    }
    ULONG STDMETHODCALLTYPE Release() override {
        return SingleInterfaceObject<IPropertyPage>::Release();
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) {
            return E_POINTER;
        }
        *info = nullptr;
        if (index != 0) {
            return DISP_E_BADINDEX;
        }
        *info = loadTypeInfo(kStandardAboutInterfaceId).detach();
        return *info != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID,
                                            DISPID* ids) override {
        if (ids == nullptr) {
            return E_POINTER;
        }
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
        }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite*) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT area, BOOL) override {
        if (area == nullptr) {
            return E_POINTER;
        }
        page_ = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                                area->left, area->top, area->right - area->left,
                                area->bottom - area->top, parent, nullptr, moduleHandle(), nullptr);
        if (page_ == nullptr) {
            return E_FAIL;
        }
        titleFont_ = CreateFontW(-14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0,
                                 0, 0, L"宋体");
        for (const TextBlock& block : kBlocks) {
            HWND text =
                CreateWindowExW(0, L"STATIC", block.text, WS_CHILD | WS_VISIBLE, pixels(block.left),
                                pixels(block.top), pixels(block.width), pixels(block.height), page_,
                                nullptr, moduleHandle(), nullptr);
            HFONT font =
                block.title ? titleFont_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, pixels(kRuleLeft),
                        pixels(kRuleY), pixels(kRuleRight - kRuleLeft), 2, page_, nullptr,
                        moduleHandle(), nullptr);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Deactivate() override {
        if (page_ != nullptr) {
            DestroyWindow(page_);
            page_ = nullptr;
        }
        if (titleFont_ != nullptr) {
            DeleteObject(titleFont_);
            titleFont_ = nullptr;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override {
        if (info == nullptr) {
            return E_POINTER;
        }
        *info = {};
        info->cb = sizeof(PROPPAGEINFO);
        info->pszTitle = copyText(L"关于");
        info->size = kPageSize;
        return info->pszTitle != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE SetObjects(ULONG, IUnknown**) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Show(UINT command) override {
        if (page_ != nullptr) {
            ShowWindow(page_, static_cast<int>(command));
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Move(LPCRECT area) override {
        if (area != nullptr && page_ != nullptr) {
            MoveWindow(page_, area->left, area->top, area->right - area->left,
                       area->bottom - area->top, TRUE);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsPageDirty() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Apply() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Help(LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }

    ~StandardAbout() override { Deactivate(); }

  private:
    static LPOLESTR copyText(const wchar_t* text) {
        const std::size_t size = (lstrlenW(text) + 1) * sizeof(wchar_t);
        auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(size));
        if (copy != nullptr) {
            CopyMemory(copy, text, size);
        }
        return copy;
    }

    ModuleReference module_;
    HWND page_ = nullptr;
    HFONT titleFont_ = nullptr;
};

const InterfaceEntry<StandardAbout> kAboutInterfaces[] = {
    interfaceEntry<StandardAbout, IPropertyPage>(IID_IUnknown),
    interfaceEntry<StandardAbout, IPropertyPage>(IID_IPropertyPage),
    interfaceEntry<StandardAbout, IDispatch>(IID_IDispatch),
    interfaceEntry<StandardAbout, IDispatch>(kStandardAboutInterfaceId),
};

HRESULT STDMETHODCALLTYPE StandardAbout::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kAboutInterfaces, iid, object);
}

} // namespace

HRESULT createStandardAbout(const IID& iid, void** object) {
    auto* page = new (std::nothrow) StandardAbout();
    if (page == nullptr) {
        return E_OUTOFMEMORY;
    }
    const HRESULT result = page->QueryInterface(iid, object);
    static_cast<IPropertyPage*>(page)->Release();
    return result;
}

} // namespace velmobtn
