#include "native_file.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace support::native {
namespace {

// As many links in a row as the system itself follows before it gives up with ELOOP.
constexpr int maxLinks = 40;

std::filesystem::path followLinks(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    for (int link = 0; link < maxLinks; ++link) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::error_code error;
        const std::filesystem::path named = std::filesystem::read_symlink(path, error);
        if (error) {
            failWithError(error.value());
        }
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
    failWithError(ELOOP);
}

void checkFolder(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        failWithError(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        failWithError(ENOTDIR);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        failWithError(errno);
    }
}

} // namespace

void failWithError(int code) {
    throw Error(ErrorKind::FileError, describeSystemError(code));
}

int diskFullError() {
    return ENOSPC;
}

int fileExistsError() {
    return EEXIST;
}

int standardOutputError() {
    return errno;
}

void clearStandardOutputError() {
    errno = 0;
}

void useBinaryMode(std::FILE*) {
    // Streams never translate line ends here.
}

Target inspectTarget(const std::filesystem::path& target) {
    if (target.empty()) {
        failWithError(ENOENT);
    }
    Target result{TargetKind::Missing, followLinks(target)};
    struct stat status {};
    if (::stat(result.path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            failWithError(errno);
        }
        checkFolder(result.path);
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        failWithError(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        result.kind = TargetKind::Special;
        return result;
    }
    // A file its owner marked read-only is kept even for root, who could write it; a file the
    // user may not write is kept even where the folder would let the rename replace it.
    if ((status.st_mode & S_IWUSR) == 0 || ::access(result.path.c_str(), W_OK) != 0) {
        failWithError(EACCES);
    }
    checkFolder(result.path);
    result.kind = TargetKind::Regular;
    return result;
}

bool createNewFile(const std::filesystem::path& path, FileHandle& file) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return false;
        }
        failWithError(errno);
    }
    file = descriptor;
    return true;
}

FileHandle openExisting(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        failWithError(errno);
    }
    return descriptor;
}

void copyPermissions(const std::filesystem::path& from, FileHandle to) {
    struct stat status {};
    if (::stat(from.c_str(), &status) == 0) {
        // Best effort: a file of another owner keeps the creator's permissions.
        static_cast<void>(::fchmod(static_cast<int>(to), status.st_mode & 0777));
    }
}

void writeAll(FileHandle file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(static_cast<int>(file), bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            failWithError(errno);
        }
        if (written == 0) {
            failWithError(ENOSPC);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void closeFile(FileHandle file) {
    if (::close(static_cast<int>(file)) != 0) {
        failWithError(errno);
    }
}

void renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        failWithError(errno);
    }
}

void closeQuietly(FileHandle file) noexcept {
    static_cast<void>(::close(static_cast<int>(file)));
}

void removeQuietly(const std::filesystem::path& path) noexcept {
    static_cast<void>(::unlink(path.c_str()));
}

} // namespace support::native
