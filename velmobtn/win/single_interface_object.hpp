#pragma once

#include <windows.h>

#include <unknwn.h>

#include "interface_map.hpp"

namespace velmobtn {

// The IUnknown of a small COM object that offers one interface and counts its own references:
// it starts with the creator's reference and deletes itself at the last Release.
template <typename Interface> class SingleInterfaceObject : public Interface {
  public:
    SingleInterfaceObject(const SingleInterfaceObject&) = delete;
    SingleInterfaceObject& operator=(const SingleInterfaceObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        const InterfaceEntry<SingleInterfaceObject> map[] = {
            interfaceEntry<SingleInterfaceObject, Interface>(IID_IUnknown),
            interfaceEntry<SingleInterfaceObject, Interface>(iid_),
        };
        return answerFromMap(this, map, iid, object);
    }

    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

  protected:
    explicit SingleInterfaceObject(const IID& iid) : iid_(iid) {}
    virtual ~SingleInterfaceObject() = default;

  private:
    LONG references_ = 1;
    IID iid_;
};

} // namespace velmobtn
