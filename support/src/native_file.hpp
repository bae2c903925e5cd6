#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

// The few file operations of the system that the file replacement needs, natively through the C
// library's descriptors and on Windows through the Win32 file API, so that every failure carries
// the system's own error code (errno, or the Win32 code that FormatMessageW describes).
namespace support::native {

// A descriptor natively, a HANDLE on Windows.
using FileHandle = std::intptr_t;

enum class TargetKind { Missing, Regular, Special };

// What a target path holds once its symbolic links are followed.
struct Target {
    TargetKind kind = TargetKind::Missing;
    std::filesystem::path path; // the file the links name, or the target itself
};

// Fails with FileError for an empty path, a folder, a path in a missing folder and a read-only
// file (or one the user may not write).
Target inspectTarget(const std::filesystem::path& target);

// Codes for the refusals this layer and its caller make themselves.
int diskFullError();
int fileExistsError();
// The system's code for the last failed write to standard output through the C library.
int standardOutputError();
void clearStandardOutputError();
void useBinaryMode(std::FILE* stream);

[[noreturn]] void failWithError(int code);

// A new file for writing that did not exist before; false when the name is taken (the caller
// picks another), a FileError for any other failure.
bool createNewFile(const std::filesystem::path& path, FileHandle& file);
// An existing file that is not regular (a device, a pipe), opened for writing in place.
FileHandle openExisting(const std::filesystem::path& path);
// Gives a new file the permissions of the one it replaces, as far as the system allows.
void copyPermissions(const std::filesystem::path& from, FileHandle to);

// These fail with FileError.
void writeAll(FileHandle file, const char* bytes, std::size_t size);
void closeFile(FileHandle file);
void renameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Cleanup after a failure: errors are ignored, the first failure is the one reported.
void closeQuietly(FileHandle file) noexcept;
void removeQuietly(const std::filesystem::path& path) noexcept;

} // namespace support::native
