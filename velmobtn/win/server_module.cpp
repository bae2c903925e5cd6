#include "server_module.hpp"

#include <oleauto.h>

#include <atomic>

#include "button_windows.hpp"
#include "winkit/program_folder.hpp"

namespace velmobtn {

namespace {

HMODULE module = nullptr;
std::atomic<long> references{0};

} // namespace

HMODULE moduleHandle() {
    return module;
}

std::wstring modulePath() {
    return winkit::readModulePath(module);
}

void addModuleReference() {
    ++references;
}

void releaseModuleReference() {
    --references;
}

bool moduleInUse() {
    return references.load() != 0;
}

ComPtr<ITypeInfo> loadTypeInfo(const GUID& guid) {
    ComPtr<ITypeLib> library;
    ComPtr<ITypeInfo> info;
    if (SUCCEEDED(LoadTypeLibEx(modulePath().c_str(), REGKIND_NONE, library.put()))) {
        library->GetTypeInfoOfGuid(guid, info.put());
    }
    return info;
}

} // namespace velmobtn

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        velmobtn::module = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // Freed by the host (not the end of the process, when nothing needs cleaning).
        velmobtn::unregisterWindowClasses();
    }
    return TRUE;
}
