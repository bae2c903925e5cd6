#include "class_factory.hpp"

#include "com_ids.hpp"
#include "interface_map.hpp"
#include "server_module.hpp"
#include "standard_about.hpp"
#include "velmo_button.hpp"

namespace velmobtn {

namespace {

const InterfaceEntry<ClassFactory> kFactoryInterfaces[] = {
    interfaceEntry<ClassFactory, IClassFactory>(IID_IUnknown),
    interfaceEntry<ClassFactory, IClassFactory>(IID_IClassFactory),
};

} // namespace

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID iid, void** object) {
    return answerFromMap(this, kFactoryInterfaces, iid, object);
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() {
    addModuleReference();
    return 2;
}

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
    releaseModuleReference();
    return 1;
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    return create_(iid, object);
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        addModuleReference();
    } else {
        releaseModuleReference();
    }
    return S_OK;
}

} // namespace velmobtn

namespace {

velmobtn::ClassFactory buttonFactory(&velmobtn::createVelmoButton);
velmobtn::ClassFactory aboutFactory(&velmobtn::createStandardAbout);

} // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (IsEqualCLSID(classId, velmobtn::kVelmoButtonClassId)) {
        return buttonFactory.QueryInterface(iid, object);
    }
    if (IsEqualCLSID(classId, velmobtn::kStandardAboutClassId)) {
        return aboutFactory.QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return velmobtn::moduleInUse() ? S_FALSE : S_OK;
}
