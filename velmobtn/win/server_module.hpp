#pragma once

#include <windows.h>

#include <oaidl.h>

#include <string>

#include "com_ptr.hpp"

namespace velmobtn {

// The library's own module, and the count that DllCanUnloadNow reads: live objects and locks.
HMODULE moduleHandle();
std::wstring modulePath();
void addModuleReference();
void releaseModuleReference();
bool moduleInUse();
// The description of one interface or class from the type library inside this file.
ComPtr<ITypeInfo> loadTypeInfo(const GUID& guid);

// Holds the library loaded for as long as an object of it lives.
class ModuleReference {
  public:
    ModuleReference() { addModuleReference(); }
    ~ModuleReference() { releaseModuleReference(); }
    ModuleReference(const ModuleReference&) = delete;
    ModuleReference& operator=(const ModuleReference&) = delete;
};

} // namespace velmobtn
