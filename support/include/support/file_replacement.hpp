#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Every file the tools write goes through here, with one policy:
// - a regular target (or a missing one) is replaced whole or not at all: the content goes to a
//   new file of a random name beside it, created exclusively (never an existing file or link;
//   until it is complete, unnamed on Linux and deleted with its handle on Windows, so a killed
//   run leaves nothing), and takes the target's place by one rename once it is complete, so a
//   failed or interrupted run leaves the previous file as it was;
// - a symbolic link is followed and the file it names is replaced; the link stays;
// - a target that exists and is not a regular file (a device, a pipe; NUL or CON on Windows) is
//   written in place, and its write errors are reported like a file's;
// - a folder, a path in a missing folder, a read-only file and (with a size) a disk without room
//   for the content are refused before anything is written.
// Failures are Error of kind FileError whose message is the platform's description of the cause.
namespace support {

// The platform's own description of an error code (errno natively, a Win32 error on Windows, in
// the system's language there), as UTF-8 text.
std::string describeSystemError(int code);

// A path as UTF-8 text for messages, whatever the system's code page can show of it.
std::string pathText(const std::filesystem::path& path);

// Refuses at once, before any work is done, a target that cannot be written: an empty path, a
// folder, a path in a missing folder, a read-only file. With a size, also a regular target whose
// folder's disk has less free space than that many bytes (the message names both sizes).
// Standard output ("-") passes: whether it takes the bytes shows only when they are written.
void checkOutputTarget(const std::filesystem::path& target,
                       std::optional<std::uintmax_t> size = std::nullopt);

// Where a whole output goes: written piece by piece, complete only once commit() succeeded.
class OutputSink {
  public:
    virtual ~OutputSink() = default;
    // Each call goes to the system as it is; callers that write small pieces buffer them.
    virtual void write(std::string_view bytes) = 0;
    virtual void commit() = 0;
};

// Writes the content of one target by the policy above. Destroyed without commit() (a failure, a
// stopped run), it removes the file it was writing and leaves the target as it was.
class FileReplacement final : public OutputSink {
  public:
    // Checks the target as checkOutputTarget does (with the size, if known) and opens the file
    // that will take its place.
    explicit FileReplacement(const std::filesystem::path& target,
                             std::optional<std::uintmax_t> size = std::nullopt);
    ~FileReplacement() override;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::string_view bytes) override;
    void commit() override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Replaces the target with the whole content at once.
void replaceFile(const std::filesystem::path& target, std::string_view content);

// Standard output, checked like a file: a failed write or flush is an Error of kind FileError.
void writeStandardOutput(std::string_view bytes);
void flushStandardOutput();
// Bytes go to standard output unchanged (Windows would otherwise turn LF into CR LF).
void useBinaryStandardOutput();

class StandardOutputSink final : public OutputSink {
  public:
    void write(std::string_view bytes) override { writeStandardOutput(bytes); }
    void commit() override { flushStandardOutput(); }
};

// The command lines' name for standard output: "-".
bool namesStandardOutput(const std::filesystem::path& target);

// Standard output (in binary mode) for "-", otherwise a FileReplacement of the target.
std::unique_ptr<OutputSink> openOutput(const std::filesystem::path& target,
                                       std::optional<std::uintmax_t> size = std::nullopt);

// The whole content to standard output for "-", otherwise in place of the target: every output
// option of the command lines takes "-" alike.
void writeWholeOutput(const std::filesystem::path& target, std::string_view content);

} // namespace support
