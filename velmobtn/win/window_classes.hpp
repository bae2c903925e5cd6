#pragma once

namespace velmobtn {

// The window classes of the control's surface and icon box belong to this library's module: they
// are registered when the first control is shown and must be unregistered when the library
// unloads, or a host that loads it again would find them pointing into the old image.
void unregisterWindowClasses();

} // namespace velmobtn
