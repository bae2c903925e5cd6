#pragma once

#include <windows.h>

#include <ocidl.h>

#include <filesystem>

namespace velmobtn_test {

std::filesystem::path programFolder();

// The library under test, loaded from beside this program.
class Library {
  public:
    Library() {
        module_ = LoadLibraryW((programFolder() / L"VelmoBtn.ocx").c_str());
        if (module_ != nullptr) {
            auto getClassObject =
                reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
                    reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
            getClassObject(kButtonClass, IID_IClassFactory, reinterpret_cast<void**>(&factory_));
        }
    }
    ~Library() {
        if (factory_ != nullptr) {
            factory_->Release();
        }
    }
    IClassFactory* factory() const { return factory_; }
    HMODULE module() const { return module_; }

    static constexpr CLSID kButtonClass = {
        0x19868A01, 0xA177, 0x4E78, {0xA9, 0xC8, 0x65, 0xAE, 0x2D, 0xCB, 0xCD, 0xDE}};

  private:
    HMODULE module_ = nullptr;
    IClassFactory* factory_ = nullptr;
};

Library& library();

VARIANT variantOf(long value);
VARIANT variantOf(const wchar_t* text);
VARIANT shortOf(short value);
VARIANT booleanOf(bool value);
// Holds the picture's reference: putProperty releases it.
VARIANT pictureVariant(IPictureDisp* picture);
// Through the control's IDispatch, as a script sets and reads properties; the value is cleared.
HRESULT putProperty(IUnknown* control, const wchar_t* name, VARIANT value, bool reference = false);
VARIANT getProperty(IUnknown* control, const wchar_t* name);

} // namespace velmobtn_test
