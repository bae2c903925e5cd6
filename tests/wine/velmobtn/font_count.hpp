#pragma once

#include <windows.h>

#include <cstddef>

namespace velmobtn_test {

// Counts the GDI fonts that one loaded module creates (CreateFontIndirectW) and deletes
// (DeleteObject), by redirecting the module's own imports of the two functions. Wine's
// GetGuiResources cannot show a leak, this can.
class FontCount {
  public:
    // Redirects the module's imports; true when both were found.
    static bool watch(HMODULE module);
    static std::size_t created();
    // Fonts created and not yet deleted.
    static std::size_t alive();
};

} // namespace velmobtn_test
