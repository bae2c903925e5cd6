#include <windows.h>

#include <comcat.h>
#include <objbase.h>
#include <objsafe.h>
#include <olectl.h>

#include <optional>
#include <string>
#include <vector>

#include "com_ids.hpp"
#include "server_module.hpp"

namespace velmobtn {

namespace {

std::wstring guidText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

struct RegistryValue {
    std::wstring key;
    std::wstring name; // empty: the key's default value
    std::wstring data;
};

// The type library's platform key: a 64-bit library registers under win64.
#ifdef _WIN64
constexpr const wchar_t* kTypeLibraryPlatform = L"win64";
#else
constexpr const wchar_t* kTypeLibraryPlatform = L"win32";
#endif

// Recompose on resize, cannot link inside, inside-out, activate when visible, acts like a button,
// alignable, set client site first.
constexpr const wchar_t* kMiscStatus = L"168337";

// The type library's version as its key names it: "1.1".
std::wstring libraryVersion() {
    return std::to_wstring(kLibraryMajor) + L"." + std::to_wstring(kLibraryMinor);
}

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::vector<RegistryValue> registryValues() {
    const std::wstring file = modulePath();
    const std::wstring library = guidText(kLibraryId);
    const std::wstring button = L"CLSID\\" + guidText(kVelmoButtonClassId);
    const std::wstring about = L"CLSID\\" + guidText(kStandardAboutClassId);
    const std::wstring proxy = guidText(kOleAutomationProxyId);
    const std::wstring version = libraryVersion();
    const std::wstring typeLibrary = L"TypeLib\\" + library + L"\\" + version;

    std::vector<RegistryValue> values = {
        {typeLibrary, L"", L"VelmoBtn"},
        {typeLibrary + L"\\0\\" + kTypeLibraryPlatform, L"", file},
        {typeLibrary + L"\\FLAGS", L"", L"0"},
        {typeLibrary + L"\\HELPDIR", L"", folderOf(file)},

        {button, L"", L"VelmoBtn.VelmoButton"},
        {button + L"\\InprocServer32", L"", file},
        {button + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {button + L"\\ProgID", L"", L"VelmoBtn.VelmoButton"},
        {button + L"\\Control", L"", L""},
        {button + L"\\ToolboxBitmap32", L"", file + L", 30000"},
        {button + L"\\TypeLib", L"", library},
        {button + L"\\Version", L"", version},
        {button + L"\\MiscStatus", L"", kMiscStatus},
        // Component categories: a control, safe for scripting, safe for initialising. They live
        // in the class key and go with it.
        {button + L"\\Implemented Categories\\" + guidText(CATID_Control), L"", L""},
        {button + L"\\Implemented Categories\\" + guidText(CATID_SafeForScripting), L"", L""},
        {button + L"\\Implemented Categories\\" + guidText(CATID_SafeForInitializing), L"", L""},
        {L"VelmoBtn.VelmoButton", L"", L"VelmoBtn.VelmoButton"},
        {L"VelmoBtn.VelmoButton\\CLSID", L"", guidText(kVelmoButtonClassId)},

        {about, L"", L"VelmoBtn.StandardAbout"},
        {about + L"\\InprocServer32", L"", file},
        {about + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
        {about + L"\\ProgID", L"", L"VelmoBtn.StandardAbout"},
        {L"VelmoBtn.StandardAbout", L"", L"VelmoBtn.StandardAbout"},
        {L"VelmoBtn.StandardAbout\\CLSID", L"", guidText(kStandardAboutClassId)},
    };
    const struct {
        const IID* iid;
        const wchar_t* name;
    } interfaces[] = {{&kVelmoButtonInterfaceId, L"_VelmoButton"},
                      {&kVelmoButton2InterfaceId, L"_VelmoButton2"},
                      {&kVelmoButtonEventsId, L"__VelmoButton"},
                      {&kStandardAboutInterfaceId, L"_StandardAbout"}};
    for (const auto& entry : interfaces) {
        const std::wstring key = L"Interface\\" + guidText(*entry.iid);
        values.push_back({key, L"", entry.name});
        values.push_back({key + L"\\ProxyStubClsid", L"", proxy});
        values.push_back({key + L"\\ProxyStubClsid32", L"", proxy});
        values.push_back({key + L"\\TypeLib", L"", library});
        values.push_back({key + L"\\TypeLib", L"Version", version});
    }
    return values;
}

// On 64-bit Windows the type library's key and the programmatic identifiers are shared by both
// bitnesses; the class and interface keys have a view for each (per user too, though Wine keeps
// one view of the user's classes). Each bitness removes only what is its own; the shared keys go
// with the last registration that uses them.
std::vector<std::wstring> classKeys() {
    return {L"CLSID\\" + guidText(kVelmoButtonClassId),
            L"CLSID\\" + guidText(kStandardAboutClassId),
            L"Interface\\" + guidText(kVelmoButtonInterfaceId),
            L"Interface\\" + guidText(kVelmoButton2InterfaceId),
            L"Interface\\" + guidText(kVelmoButtonEventsId),
            L"Interface\\" + guidText(kStandardAboutInterfaceId)};
}

std::vector<std::wstring> sharedKeys() {
    return {L"VelmoBtn.VelmoButton", L"VelmoBtn.StandardAbout",
            L"TypeLib\\" + guidText(kLibraryId) + L"\\" + libraryVersion()};
}

HRESULT openClasses(HKEY root, HKEY* classes) {
    const LONG status = RegCreateKeyExW(root, L"Software\\Classes", 0, nullptr, 0,
                                        KEY_READ | KEY_WRITE, nullptr, classes, nullptr);
    return HRESULT_FROM_WIN32(status);
}

// The registry view of the other bitness, if this system has one.
std::optional<REGSAM> otherView() {
#ifdef _WIN64
    return KEY_WOW64_32KEY;
#else
    BOOL wow64 = FALSE;
    if (IsWow64Process(GetCurrentProcess(), &wow64) && wow64) {
        return KEY_WOW64_64KEY;
    }
    return std::nullopt;
#endif
}

// The file that the control's class key names as its server in a view of the root (0: this
// program's own view), if any.
std::optional<std::wstring> registeredServer(HKEY root, REGSAM view) {
    const std::wstring server =
        L"Software\\Classes\\CLSID\\" + guidText(kVelmoButtonClassId) + L"\\InprocServer32";
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, server.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = 0;
    DWORD type = 0;
    LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS && type == REG_SZ) {
        path.assign(size / sizeof(wchar_t) + 1, L'\0');
        status = RegQueryValueExW(key, nullptr, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(path.data()), &size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    path.resize(lstrlenW(path.c_str()));
    return path;
}

bool isThisFile(const std::optional<std::wstring>& path) {
    return path && lstrcmpiW(path->c_str(), modulePath().c_str()) == 0;
}

HRESULT removeKeys(HKEY classes, const std::vector<std::wstring>& keys) {
    HRESULT result = S_OK;
    for (const std::wstring& key : keys) {
        const LONG status = RegDeleteTreeW(classes, key.c_str());
        if (status == ERROR_SUCCESS) {
            RegDeleteKeyW(classes, key.c_str());
        } else if (status != ERROR_FILE_NOT_FOUND && SUCCEEDED(result)) {
            result = HRESULT_FROM_WIN32(status);
        }
    }
    return result;
}

HRESULT removeEntries(HKEY root) {
    // Where a view is shared after all, the class key names whichever bitness registered last.
    const auto own = registeredServer(root, 0);
    const bool classesAreOurs = !own || isThisFile(own);
    const auto view = otherView();
    const auto other = view ? registeredServer(root, *view) : std::nullopt;
    const bool otherRegistered = other && !isThisFile(other);

    HKEY classes = nullptr;
    HRESULT result = openClasses(root, &classes);
    if (FAILED(result)) {
        return result;
    }
    if (classesAreOurs) {
        result = removeKeys(classes, classKeys());
    }
    const std::wstring library = L"TypeLib\\" + guidText(kLibraryId);
    if (otherRegistered) {
        // The other bitness's type-library entry stays.
        RegDeleteKeyW(
            classes,
            (library + L"\\" + libraryVersion() + L"\\0\\" + kTypeLibraryPlatform).c_str());
    } else {
        const HRESULT shared = removeKeys(classes, sharedKeys());
        result = FAILED(result) ? result : shared;
        // The library's own key goes only when no other version of it is registered.
        RegDeleteKeyW(classes, library.c_str());
    }
    RegCloseKey(classes);
    return result;
}

HRESULT writeEntries(HKEY root) {
    if (modulePath().empty()) {
        return SELFREG_E_CLASS;
    }
    HKEY classes = nullptr;
    HRESULT result = openClasses(root, &classes);
    if (FAILED(result)) {
        return result;
    }
    for (const RegistryValue& value : registryValues()) {
        HKEY key = nullptr;
        LONG status = RegCreateKeyExW(classes, value.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                      &key, nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExW(key, value.name.empty() ? nullptr : value.name.c_str(), 0,
                                    REG_SZ, reinterpret_cast<const BYTE*>(value.data.c_str()),
                                    static_cast<DWORD>((value.data.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
        if (status != ERROR_SUCCESS) {
            result = HRESULT_FROM_WIN32(status);
            break;
        }
    }
    RegCloseKey(classes);
    if (FAILED(result)) {
        removeEntries(root);
    }
    return result;
}

bool asksForUser(LPCWSTR commandLine) {
    return commandLine != nullptr && lstrcmpiW(commandLine, L"user") == 0;
}

} // namespace

} // namespace velmobtn

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    return velmobtn::writeEntries(HKEY_LOCAL_MACHINE);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return velmobtn::removeEntries(HKEY_LOCAL_MACHINE);
}

// regsvr32 /n /i:user registers for the current user only, without administrator rights.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine) {
    if (!velmobtn::asksForUser(commandLine)) {
        return E_INVALIDARG;
    }
    return install ? velmobtn::writeEntries(HKEY_CURRENT_USER)
                   : velmobtn::removeEntries(HKEY_CURRENT_USER);
}
