#include "native_file.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <windows.h>
// after windows.h, which they build on
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace support::native {
namespace {

HANDLE handleOf(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

[[noreturn]] void failWithLastError() {
    failWithError(static_cast<int>(GetLastError()));
}

void checkFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : L".";
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        failWithError(ERROR_PATH_NOT_FOUND);
    }
}

// The path a link names, as the system resolves it when the file is opened.
std::filesystem::path resolveLinks(HANDLE file, const std::filesystem::path& target) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file, text.data(), static_cast<DWORD>(text.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return target;
        }
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}

} // namespace

void failWithError(int code) {
    throw Error(ErrorKind::FileError, describeSystemError(code));
}

int diskFullError() {
    return ERROR_DISK_FULL;
}

int fileExistsError() {
    return ERROR_FILE_EXISTS;
}

// The C library keeps the Win32 code of a failed write beside errno.
int standardOutputError() {
    return _doserrno != 0 ? static_cast<int>(_doserrno) : ERROR_WRITE_FAULT;
}

void clearStandardOutputError() {
    _doserrno = 0;
}

void useBinaryMode(std::FILE* stream) {
    _setmode(_fileno(stream), _O_BINARY);
}

Target inspectTarget(const std::filesystem::path& target) {
    if (target.empty()) {
        failWithError(ERROR_PATH_NOT_FOUND);
    }
    // Opened without access only to learn what it is; links are followed as a write would.
    const HANDLE file =
        CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) {
            failWithLastError();
        }
        checkFolder(target);
        return {TargetKind::Missing, target};
    }
    Target result{TargetKind::Regular, target};
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        result.kind = TargetKind::Special;
    } else if (!GetFileInformationByHandle(file, &information)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        failWithError(static_cast<int>(error));
    } else if ((information.dwFileAttributes &
                (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        CloseHandle(file);
        failWithError(ERROR_ACCESS_DENIED);
    } else if ((GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        result.path = resolveLinks(file, target);
    }
    CloseHandle(file);
    return result;
}

bool createNewFile(const std::filesystem::path& path, FileHandle& file) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_EXISTS) {
            return false;
        }
        failWithLastError();
    }
    file = reinterpret_cast<FileHandle>(handle);
    return true;
}

FileHandle openExisting(const std::filesystem::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failWithLastError();
    }
    return reinterpret_cast<FileHandle>(handle);
}

void copyPermissions(const std::filesystem::path&, FileHandle) {
    // A new file takes its folder's inherited rights, as the replaced one did.
}

void writeAll(FileHandle file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
        DWORD written = 0;
        if (!WriteFile(handleOf(file), bytes, chunk, &written, nullptr)) {
            failWithLastError();
        }
        if (written == 0) {
            failWithError(ERROR_DISK_FULL);
        }
        bytes += written;
        size -= written;
    }
}

void closeFile(FileHandle file) {
    if (!CloseHandle(handleOf(file))) {
        failWithLastError();
    }
}

void renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        failWithLastError();
    }
}

void closeQuietly(FileHandle file) noexcept {
    CloseHandle(handleOf(file));
}

void removeQuietly(const std::filesystem::path& path) noexcept {
    DeleteFileW(path.c_str());
}

} // namespace support::native
