#pragma once

#include <windows.h>

#include <unknwn.h>

namespace velmobtn {

// Makes a new object of a class and hands out the asked interface; refuses aggregation.
using CreateObject = HRESULT (*)(const IID& iid, void** object);

// The class factory of one class. Factories are static: they live as long as the library, and
// only their lock count keeps it loaded.
class ClassFactory final : public IClassFactory {
  public:
    explicit ClassFactory(CreateObject create) : create_(create) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

  private:
    CreateObject create_;
};

} // namespace velmobtn
