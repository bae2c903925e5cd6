// Checks what VelmoBtn.ocx's self-registration left in the registry: exactly its entries under one
// root's classes, or none of them.
//   velmobtn_registry_check machine|user present|absent OCX_PATH
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

const std::wstring kLibrary = L"{090D7A72-3785-438B-AE53-C3EE7ED54741}";
const std::wstring kButton = L"{19868A01-A177-4E78-A9C8-65AE2DCBCDDE}";
const std::wstring kAbout = L"{1FBC3BDC-8EF7-4243-A226-10EA86262760}";
const std::wstring kButtonInterface = L"{DAFC1C5C-52CA-4169-B2F3-C96EDF5B0389}";
const std::wstring kButtonInterface2 = L"{C9E0BFDB-1A25-45E0-BF98-565A77B2E115}";
const std::wstring kEvents = L"{C8F1CA9B-A0A7-4386-AE7E-D9ADE9CD48FB}";
const std::wstring kAboutInterface = L"{35643B75-C435-4C91-B560-31851C3CBBF1}";
const std::wstring kProxy = L"{00020424-0000-0000-C000-000000000046}";

#ifdef _WIN64
const std::wstring kPlatform = L"win64";
#else
const std::wstring kPlatform = L"win32";
#endif

// Key path -> (value name -> data); "" is the default value.
using Entries = std::map<std::wstring, std::map<std::wstring, std::wstring>>;

std::wstring lower(std::wstring text) {
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

Entries expectedEntries(const std::wstring& file) {
    const std::wstring folder = file.substr(0, file.find_last_of(L'\\'));
    const std::wstring library = L"TypeLib\\" + kLibrary + L"\\1.1";
    const std::wstring button = L"CLSID\\" + kButton;
    const std::wstring about = L"CLSID\\" + kAbout;
    Entries entries = {
        {L"TypeLib\\" + kLibrary, {}},
        {library, {{L"", L"VelmoBtn"}}},
        {library + L"\\0", {}},
        {library + L"\\0\\" + kPlatform, {{L"", file}}},
        {library + L"\\FLAGS", {{L"", L"0"}}},
        {library + L"\\HELPDIR", {{L"", folder}}},
        {button, {{L"", L"VelmoBtn.VelmoButton"}}},
        {button + L"\\InprocServer32", {{L"", file}, {L"ThreadingModel", L"Apartment"}}},
        {button + L"\\ProgID", {{L"", L"VelmoBtn.VelmoButton"}}},
        {button + L"\\Control", {{L"", L""}}},
        {button + L"\\ToolboxBitmap32", {{L"", file + L", 30000"}}},
        {button + L"\\TypeLib", {{L"", kLibrary}}},
        {button + L"\\Version", {{L"", L"1.1"}}},
        {button + L"\\MiscStatus", {{L"", L"168337"}}},
        {button + L"\\Implemented Categories", {}},
        {button + L"\\Implemented Categories\\{40FC6ED4-2438-11CF-A3DB-080036F12502}",
         {{L"", L""}}},
        {button + L"\\Implemented Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}",
         {{L"", L""}}},
        {button + L"\\Implemented Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}",
         {{L"", L""}}},
        {L"VelmoBtn.VelmoButton", {{L"", L"VelmoBtn.VelmoButton"}}},
        {L"VelmoBtn.VelmoButton\\CLSID", {{L"", kButton}}},
        {about, {{L"", L"VelmoBtn.StandardAbout"}}},
        {about + L"\\InprocServer32", {{L"", file}, {L"ThreadingModel", L"Apartment"}}},
        {about + L"\\ProgID", {{L"", L"VelmoBtn.StandardAbout"}}},
        {L"VelmoBtn.StandardAbout", {{L"", L"VelmoBtn.StandardAbout"}}},
        {L"VelmoBtn.StandardAbout\\CLSID", {{L"", kAbout}}},
    };
    for (const auto& [iid, name] :
         {std::pair{kButtonInterface, L"_VelmoButton"},
          std::pair{kButtonInterface2, L"_VelmoButton2"}, std::pair{kEvents, L"__VelmoButton"},
          std::pair{kAboutInterface, L"_StandardAbout"}}) {
        const std::wstring key = L"Interface\\" + iid;
        entries[key] = {{L"", name}};
        entries[key + L"\\ProxyStubClsid"] = {{L"", kProxy}};
        entries[key + L"\\ProxyStubClsid32"] = {{L"", kProxy}};
        entries[key + L"\\TypeLib"] = {{L"", kLibrary}, {L"Version", L"1.1"}};
    }
    return entries;
}

const std::wstring kOwnedKeys[] = {L"CLSID\\" + kButton,
                                   L"CLSID\\" + kAbout,
                                   L"VelmoBtn.VelmoButton",
                                   L"VelmoBtn.StandardAbout",
                                   L"Interface\\" + kButtonInterface,
                                   L"Interface\\" + kButtonInterface2,
                                   L"Interface\\" + kEvents,
                                   L"Interface\\" + kAboutInterface,
                                   L"TypeLib\\" + kLibrary};

// Everything under a key, as found.
void readTree(HKEY root, const std::wstring& path, Entries& found) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    auto& values = found[path];
    wchar_t name[256];
    BYTE data[2048];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = 256;
        DWORD dataLength = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataLength) !=
            ERROR_SUCCESS) {
            break;
        }
        data[dataLength] = 0;
        data[dataLength + 1] = 0;
        values[name] = type == REG_SZ ? std::wstring(reinterpret_cast<wchar_t*>(data))
                                      : std::wstring(L"<not a string>");
    }
    std::set<std::wstring> children;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        children.insert(name);
    }
    RegCloseKey(key);
    for (const std::wstring& child : children) {
        readTree(root, path + L"\\" + child, found);
    }
}

Entries foundEntries(HKEY root) {
    HKEY classes = nullptr;
    Entries found;
    if (RegOpenKeyExW(root, L"Software\\Classes", 0, KEY_READ, &classes) != ERROR_SUCCESS) {
        return found;
    }
    for (const std::wstring& key : kOwnedKeys) {
        readTree(classes, key, found);
    }
    RegCloseKey(classes);
    return found;
}

int compare(const Entries& expected, const Entries& found, const wchar_t* where) {
    int faults = 0;
    for (const auto& [key, values] : expected) {
        const auto hit = found.find(key);
        if (hit == found.end()) {
            std::wprintf(L"%ls: missing key %ls\n", where, key.c_str());
            ++faults;
            continue;
        }
        for (const auto& [name, data] : values) {
            const auto value = hit->second.find(name);
            if (value == hit->second.end() || lower(value->second) != lower(data)) {
                std::wprintf(L"%ls: %ls [%ls] is \"%ls\", expected \"%ls\"\n", where, key.c_str(),
                             name.c_str(),
                             value == hit->second.end() ? L"(missing)" : value->second.c_str(),
                             data.c_str());
                ++faults;
            }
        }
        for (const auto& [name, data] : hit->second) {
            if (values.count(name) == 0) {
                std::wprintf(L"%ls: unexpected value %ls [%ls]\n", where, key.c_str(),
                             name.c_str());
                ++faults;
            }
        }
    }
    for (const auto& [key, values] : found) {
        if (expected.count(key) == 0) {
            std::wprintf(L"%ls: unexpected key %ls\n", where, key.c_str());
            ++faults;
        }
    }
    return faults;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: velmobtn_registry_check machine|user present|absent OCX\n");
        return 2;
    }
    const bool user = std::wstring(argv[1]) == L"user";
    const bool present = std::wstring(argv[2]) == L"present";
    wchar_t full[MAX_PATH];
    GetFullPathNameW(argv[3], MAX_PATH, full, nullptr);
    const Entries expected = expectedEntries(full);
    const Entries none;
    int faults = compare(present ? expected : none,
                         foundEntries(user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE),
                         user ? L"user" : L"machine");
    // Registering for one never writes the other.
    faults += compare(none, foundEntries(user ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER),
                      user ? L"machine" : L"user");
    std::wprintf(L"%d fault(s)\n", faults);
    return faults == 0 ? 0 : 1;
}
