#include "font_count.hpp"

#include <cstring>
#include <set>

namespace velmobtn_test {

namespace {

using CreateFontFunction = HFONT(WINAPI*)(const LOGFONTW*);
using DeleteObjectFunction = BOOL(WINAPI*)(HGDIOBJ);

CreateFontFunction createFont = nullptr;
DeleteObjectFunction deleteObject = nullptr;
std::size_t createdFonts = 0;
std::set<HGDIOBJ> aliveFonts;

HFONT WINAPI countedCreateFont(const LOGFONTW* description) {
    HFONT font = createFont(description);
    if (font != nullptr) {
        ++createdFonts;
        aliveFonts.insert(font);
    }
    return font;
}

BOOL WINAPI countedDeleteObject(HGDIOBJ object) {
    const BOOL deleted = deleteObject(object);
    if (deleted) {
        aliveFonts.erase(object);
    }
    return deleted;
}

// Replaces one entry of the module's import address table, returning the original.
void* redirect(HMODULE module, const char* library, const char* name, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const void* target =
        reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA(library), name));
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) {
            continue;
        }
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        const auto* names =
            entry->OriginalFirstThunk != 0
                ? reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk)
                : nullptr;
        for (; slot->u1.Function != 0; ++slot) {
            bool match = reinterpret_cast<const void*>(slot->u1.Function) == target;
            if (names != nullptr && !IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                match =
                    match || std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0;
            }
            if (match) {
                void* original = reinterpret_cast<void*>(slot->u1.Function);
                DWORD protection = 0;
                VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), PAGE_READWRITE,
                               &protection);
                slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
                VirtualProtect(&slot->u1.Function, sizeof(slot->u1.Function), protection,
                               &protection);
                return original;
            }
            if (names != nullptr) {
                ++names;
            }
        }
    }
    return nullptr;
}

} // namespace

bool FontCount::watch(HMODULE module) {
    if (createFont == nullptr) {
        createFont = reinterpret_cast<CreateFontFunction>(
            redirect(module, "gdi32.dll", "CreateFontIndirectW",
                     reinterpret_cast<void*>(&countedCreateFont)));
    }
    if (deleteObject == nullptr) {
        deleteObject = reinterpret_cast<DeleteObjectFunction>(redirect(
            module, "gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&countedDeleteObject)));
    }
    return createFont != nullptr && deleteObject != nullptr;
}

std::size_t FontCount::created() {
    return createdFonts;
}

std::size_t FontCount::alive() {
    return aliveFonts.size();
}

} // namespace velmobtn_test
