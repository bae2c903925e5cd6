#include "support/file_replacement.hpp"

#include "native_file.hpp"
#include "support/error.hpp"

#include <charconv>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace support {
namespace {

using native::FileHandle;
using native::TargetKind;

// Enough fresh names that only a folder someone fills on purpose runs out of them.
constexpr int maxNameAttempts = 100;

std::string sizeText(std::uintmax_t bytes) {
    const double value = static_cast<double>(bytes);
    const bool gigabytes = value >= 1e9;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value / (gigabytes ? 1e9 : 1e6),
                                   std::chars_format::fixed, gigabytes ? 2 : 1)
                         .ptr;
    return std::string(text, end) + (gigabytes ? " GB" : " MB");
}

void checkFreeSpace(const std::filesystem::path& file, std::uintmax_t size) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    // The old file stays until the new one is complete, so the whole size must be free.
    if (!error && space.available < size) {
        throw Error(ErrorKind::FileError, describeSystemError(native::diskFullError()) + "（需要 " +
                                              sizeText(size) + "，即 " + std::to_string(size) +
                                              " 字节；可用 " + sizeText(space.available) + "）");
    }
}

native::Target inspectWritableTarget(const std::filesystem::path& target,
                                     std::optional<std::uintmax_t> size) {
    const native::Target inspected = native::inspectTarget(target);
    if (size && inspected.kind != TargetKind::Special) {
        checkFreeSpace(inspected.path, *size);
    }
    return inspected;
}

// A name no earlier run can have left behind on purpose for us: random, beside the target.
std::filesystem::path pickTemporaryName(const std::filesystem::path& file) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, generator(), 16).ptr;
    std::filesystem::path name = file;
    name += "." + std::string(digits, end) + ".tmp";
    return name;
}

} // namespace

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void checkOutputTarget(const std::filesystem::path& target, std::optional<std::uintmax_t> size) {
    if (!namesStandardOutput(target)) {
        inspectWritableTarget(target, size);
    }
}

struct FileReplacement::State {
    std::filesystem::path target;
    // The name of the file being written beside the target; empty while the system keeps that
    // file unnamed (a killed process then leaves nothing behind) and for a target written in place.
    std::filesystem::path temporary;
    FileHandle file = 0;
    bool open = false;
    bool inPlace = false;
};

FileReplacement::FileReplacement(const std::filesystem::path& target,
                                 std::optional<std::uintmax_t> size)
    : state_(std::make_unique<State>()) {
    const native::Target inspected = inspectWritableTarget(target, size);
    state_->target = inspected.path;
    if (inspected.kind == TargetKind::Special) {
        state_->file = native::openExisting(inspected.path);
        state_->open = state_->inPlace = true;
        return;
    }
    state_->open = native::createUnnamedFile(inspected.path, state_->file);
    for (int attempt = 0; attempt < maxNameAttempts && !state_->open; ++attempt) {
        state_->temporary = pickTemporaryName(inspected.path);
        state_->open = native::createNewFile(state_->temporary, state_->file);
    }
    if (!state_->open) {
        native::failWithError(native::fileExistsError());
    }
    if (inspected.kind == TargetKind::Regular) {
        native::copyPermissions(inspected.path, state_->file);
    }
}

FileReplacement::~FileReplacement() {
    if (state_->open) {
        native::closeQuietly(state_->file);
    }
    if (!state_->temporary.empty()) {
        native::removeQuietly(state_->temporary);
    }
}

void FileReplacement::write(std::string_view bytes) {
    if (!state_->open) {
        throw std::logic_error("write after commit");
    }
    native::writeAll(state_->file, bytes.data(), bytes.size());
}

void FileReplacement::commit() {
    if (!state_->open) {
        throw std::logic_error("commit after commit");
    }
    if (!state_->inPlace && state_->temporary.empty()) {
        // The complete file gets a fresh name of its own, then takes the target's place.
        std::filesystem::path name;
        for (int attempt = 0; attempt < maxNameAttempts && state_->temporary.empty(); ++attempt) {
            name = pickTemporaryName(state_->target);
            if (native::nameUnnamedFile(state_->file, name)) {
                state_->temporary = name;
            }
        }
        if (state_->temporary.empty()) {
            native::failWithError(native::fileExistsError());
        }
    }
    if (!state_->inPlace) {
        native::keepNewFile(state_->file);
    }
    state_->open = false;
    native::closeFile(state_->file);
    if (!state_->inPlace) {
        native::renameOver(state_->temporary, state_->target);
        state_->temporary.clear();
    }
}

void replaceFile(const std::filesystem::path& target, std::string_view content) {
    FileReplacement file(target, content.size());
    file.write(content);
    file.commit();
}

void writeWholeOutput(const std::filesystem::path& target, std::string_view content) {
    const auto out = openOutput(target, content.size());
    out->write(content);
    out->commit();
}

void writeStandardOutput(std::string_view bytes) {
    native::clearStandardOutputError();
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        native::failWithError(native::standardOutputError());
    }
}

void flushStandardOutput() {
    native::clearStandardOutputError();
    if (std::fflush(stdout) != 0) {
        native::failWithError(native::standardOutputError());
    }
}

void useBinaryStandardOutput() {
    std::fflush(stdout);
    native::useBinaryMode(stdout);
}

bool namesStandardOutput(const std::filesystem::path& target) {
    return target.native().size() == 1 && target.native().front() == '-';
}

std::unique_ptr<OutputSink> openOutput(const std::filesystem::path& target,
                                       std::optional<std::uintmax_t> size) {
    if (namesStandardOutput(target)) {
        useBinaryStandardOutput();
        return std::make_unique<StandardOutputSink>();
    }
    return std::make_unique<FileReplacement>(target, size);
}

} // namespace support
