#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace winkit {

// The full path of a loaded module (the running executable by default), of any length; empty when
// the system cannot tell.
std::wstring readModulePath(HMODULE module = nullptr);

// The folder that holds the running executable, where the programs keep their data files.
std::filesystem::path findProgramFolder();

} // namespace winkit
