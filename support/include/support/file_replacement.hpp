#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Every file the tools write goes through here: a regular target is replaced whole or not at all,
// so a failed or interrupted run leaves the previous file as it was.
namespace support {

// The platform's own description of an error code (errno natively, a Win32 error on Windows, in
// the system's language there), as UTF-8 text.
std::string describeSystemError(int code);

// A path as UTF-8 text for messages, whatever the system's code page can show of it.
std::string pathText(const std::filesystem::path& path);

// Refuses at once, before any work is done, a target that cannot be written: an empty path, a
// folder, a path in a missing folder, a read-only file. Failures are Error of kind FileError whose
// message is the platform's description of the cause.
void checkOutputTarget(const std::filesystem::path& target);

// Writes a file beside the target and puts it in the target's place on commit(). Destroyed
// without commit() (a failure, a stopped run), it removes what it wrote and leaves the target as
// it was. Failures are Error of kind FileError whose message is the platform's description.
class FileReplacement {
  public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::string_view bytes);
    void commit();

  private:
    struct State;
    State* state_;
};

// Replaces the target with the whole content at once.
void replaceFile(const std::filesystem::path& target, std::string_view content);

// Standard output, checked like a file: a failed write or flush is an Error of kind FileError.
void writeStandardOutput(std::string_view bytes);
void flushStandardOutput();

} // namespace support
