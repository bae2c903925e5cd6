#pragma once

#include <windows.h>

namespace velmobtn {

// The identities in VelmoBtn.idl; stored host forms and registrations refer to them.
extern const GUID kLibraryId;
extern const CLSID kVelmoButtonClassId;
extern const IID kVelmoButtonInterfaceId;
extern const IID kVelmoButton2InterfaceId;
extern const IID kVelmoButtonEventsId;
extern const CLSID kStandardAboutClassId;
extern const IID kStandardAboutInterfaceId;

// The automation proxy of dual and dispatch interfaces.
extern const CLSID kOleAutomationProxyId;

constexpr WORD kLibraryMajor = 1;
constexpr WORD kLibraryMinor = 1;

} // namespace velmobtn
