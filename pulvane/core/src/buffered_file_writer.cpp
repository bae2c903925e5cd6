#include "pulvane/line_writer.hpp"

#include "support/error.hpp"

#include <cerrno>
#include <cstring>
#include <string>

namespace pulvane {
namespace {

constexpr std::size_t bufferSize = std::size_t{1} << 20;
constexpr std::size_t pageSize = 4096;

[[noreturn]] void failFile(const char* what, int error) {
    throw support::Error(support::ErrorKind::FileError,
                         std::string(what) + ": " + std::strerror(error));
}

std::FILE* openForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

} // namespace

BufferedFileWriter::BufferedFileWriter(const std::filesystem::path& path)
    : file_(openForWriting(path)), buffer_(bufferSize) {
    if (file_ == nullptr) {
        failFile("cannot create the file", errno);
    }
    // The buffer here is the only one: each flush is one write call.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

BufferedFileWriter::~BufferedFileWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void BufferedFileWriter::writeLine(std::string_view line) {
    char* at = lineSpace(line.size() + 2);
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\r';
    at[line.size() + 1] = '\n';
    used_ += line.size() + 2;
}

char* BufferedFileWriter::lineSpace(std::size_t size) {
    if (used_ + size > buffer_.size()) {
        flushPages();
        if (used_ + size > buffer_.size()) {
            buffer_.resize(used_ + size);
        }
    }
    return buffer_.data() + used_;
}

void BufferedFileWriter::commitLines(std::size_t size) {
    used_ += size;
}

void BufferedFileWriter::flushPages() {
    // Whole pages only, so that every write starts and ends on a page of the file; the rest moves
    // to the front and goes with the next write.
    const std::size_t pages = used_ - used_ % pageSize;
    if (pages > 0 && std::fwrite(buffer_.data(), 1, pages, file_) != pages) {
        failFile("cannot write the file", errno);
    }
    std::memmove(buffer_.data(), buffer_.data() + pages, used_ - pages);
    used_ -= pages;
}

void BufferedFileWriter::flushBuffer() {
    if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
        failFile("cannot write the file", errno);
    }
    used_ = 0;
}

void BufferedFileWriter::close() {
    if (file_ == nullptr) {
        return;
    }
    flushBuffer();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        failFile("cannot write the file", errno);
    }
}

} // namespace pulvane
