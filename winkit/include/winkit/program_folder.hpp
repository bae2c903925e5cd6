#pragma once

#include <filesystem>

namespace winkit {

// The folder that holds the running executable, where the programs keep their data files.
std::filesystem::path findProgramFolder();

} // namespace winkit
