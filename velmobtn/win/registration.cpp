#include <windows.h>

#include <objbase.h>
#include <olectl.h>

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
    const std::wstring typeLibrary = L"TypeLib\\" + library + L"\\1.0";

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
        {button + L"\\Version", L"", L"1.0"},
        {button + L"\\MiscStatus", L"", kMiscStatus},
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
                      {&kVelmoButtonEventsId, L"__VelmoButton"},
                      {&kStandardAboutInterfaceId, L"_StandardAbout"}};
    for (const auto& entry : interfaces) {
        const std::wstring key = L"Interface\\" + guidText(*entry.iid);
        values.push_back({key, L"", entry.name});
        values.push_back({key + L"\\ProxyStubClsid", L"", proxy});
        values.push_back({key + L"\\ProxyStubClsid32", L"", proxy});
        values.push_back({key + L"\\TypeLib", L"", library});
        values.push_back({key + L"\\TypeLib", L"Version", L"1.0"});
    }
    return values;
}

// The keys that registration creates and unregistration removes whole.
std::vector<std::wstring> ownedKeys() {
    return {L"CLSID\\" + guidText(kVelmoButtonClassId),
            L"CLSID\\" + guidText(kStandardAboutClassId),
            L"VelmoBtn.VelmoButton",
            L"VelmoBtn.StandardAbout",
            L"Interface\\" + guidText(kVelmoButtonInterfaceId),
            L"Interface\\" + guidText(kVelmoButtonEventsId),
            L"Interface\\" + guidText(kStandardAboutInterfaceId),
            L"TypeLib\\" + guidText(kLibraryId) + L"\\1.0"};
}

HRESULT openClasses(HKEY root, HKEY* classes) {
    const LONG status = RegCreateKeyExW(root, L"Software\\Classes", 0, nullptr, 0,
                                        KEY_READ | KEY_WRITE, nullptr, classes, nullptr);
    return HRESULT_FROM_WIN32(status);
}

HRESULT removeEntries(HKEY root) {
    HKEY classes = nullptr;
    HRESULT result = openClasses(root, &classes);
    if (FAILED(result)) {
        return result;
    }
    for (const std::wstring& key : ownedKeys()) {
        const LONG status = RegDeleteTreeW(classes, key.c_str());
        if (status == ERROR_SUCCESS) {
            RegDeleteKeyW(classes, key.c_str());
        } else if (status != ERROR_FILE_NOT_FOUND && SUCCEEDED(result)) {
            result = HRESULT_FROM_WIN32(status);
        }
    }
    // The library's own key goes only when no other version of it is registered.
    RegDeleteKeyW(classes, (L"TypeLib\\" + guidText(kLibraryId)).c_str());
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
