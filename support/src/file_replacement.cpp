#include "support/file_replacement.hpp"

#include "support/error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace support {
namespace {

[[noreturn]] void failWith(const std::error_code& error) {
    throw Error(ErrorKind::FileError, describeSystemError(error.value()));
}

[[noreturn]] void failWithErrno() {
    throw Error(ErrorKind::FileError, describeSystemError(errno));
}

std::FILE* openForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

} // namespace

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void checkOutputTarget(const std::filesystem::path& target) {
    if (target.empty()) {
        failWith(std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (std::filesystem::is_directory(status)) {
        failWith(std::make_error_code(std::errc::is_a_directory));
    }
    if (std::filesystem::exists(status) &&
        (status.permissions() & std::filesystem::perms::owner_write) ==
            std::filesystem::perms::none) {
        failWith(std::make_error_code(std::errc::permission_denied));
    }
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error)) {
        failWith(std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

struct FileReplacement::State {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
};

FileReplacement::FileReplacement(const std::filesystem::path& target) : state_(new State) {
    try {
        checkOutputTarget(target);
        state_->target = target;
        state_->temporary = target;
        state_->temporary += ".partial";
        state_->file = openForWriting(state_->temporary);
        if (state_->file == nullptr) {
            failWithErrno();
        }
    } catch (...) {
        delete state_;
        throw;
    }
}

FileReplacement::~FileReplacement() {
    if (state_->file != nullptr) {
        std::fclose(state_->file);
        std::error_code ignored;
        std::filesystem::remove(state_->temporary, ignored);
    }
    delete state_;
}

void FileReplacement::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), state_->file) != bytes.size()) {
        failWithErrno();
    }
}

void FileReplacement::commit() {
    std::FILE* file = state_->file;
    state_->file = nullptr;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    std::error_code error;
    if (closed) {
        std::filesystem::rename(state_->temporary, state_->target, error);
    }
    if (!closed || error) {
        std::error_code ignored;
        std::filesystem::remove(state_->temporary, ignored);
        if (!closed) {
            throw Error(ErrorKind::FileError, describeSystemError(closeError));
        }
        failWith(error);
    }
}

void replaceFile(const std::filesystem::path& target, std::string_view content) {
    FileReplacement file(target);
    file.write(content);
    file.commit();
}

void writeStandardOutput(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        failWithErrno();
    }
}

void flushStandardOutput() {
    if (std::fflush(stdout) != 0) {
        failWithErrno();
    }
}

} // namespace support
