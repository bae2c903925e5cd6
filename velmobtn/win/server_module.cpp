#include "server_module.hpp"

#include "winkit/program_folder.hpp"

#include <atomic>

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

} // namespace velmobtn

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        velmobtn::module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
