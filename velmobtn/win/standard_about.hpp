#pragma once

#include <windows.h>

#include <unknwn.h>

namespace velmobtn {

// The "关于" property page: fixed text about the control; it applies nothing.
HRESULT createStandardAbout(const IID& iid, void** object);

} // namespace velmobtn
