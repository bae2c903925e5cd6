#include "background_writer.hpp"
#include "pulvane/line_writer.hpp"

#include <cstring>

namespace pulvane {
namespace {

// Large enough that handing a buffer over costs nothing against writing it, small enough that
// all of them together stay a few megabytes.
constexpr std::size_t bufferSize = std::size_t{1} << 20;
// One being written, one waiting, one being filled.
constexpr std::size_t bufferCount = 3;
constexpr std::size_t pageSize = 4096;

} // namespace

BufferedFileWriter::BufferedFileWriter(support::OutputSink& out)
    : out_(out), writer_(std::make_unique<BackgroundWriter>(out, bufferSize, bufferCount)),
      buffer_(&writer_->takeFreeBuffer()) {}

BufferedFileWriter::~BufferedFileWriter() = default;

void BufferedFileWriter::writeLine(std::string_view line) {
    char* at = lineSpace(line.size() + 2);
    std::memcpy(at, line.data(), line.size());
    at[line.size()] = '\r';
    at[line.size() + 1] = '\n';
    used_ += line.size() + 2;
}

char* BufferedFileWriter::lineSpace(std::size_t size) {
    if (used_ + size > buffer_->size()) {
        handOverPages();
        if (used_ + size > buffer_->size()) {
            buffer_->resize(used_ + size);
        }
    }
    return buffer_->data() + used_;
}

void BufferedFileWriter::commitLines(std::size_t size) {
    used_ += size;
}

void BufferedFileWriter::handOverPages() {
    // Whole pages only, so that every write starts and ends on a page of the file; the rest moves
    // to the front of the next buffer and goes with it.
    const std::size_t pages = used_ - used_ % pageSize;
    if (pages == 0) {
        return;
    }
    std::vector<char>& next = writer_->takeFreeBuffer();
    const std::size_t rest = used_ - pages;
    std::memcpy(next.data(), buffer_->data() + pages, rest);
    writer_->submit(*buffer_, pages);
    buffer_ = &next;
    used_ = rest;
}

void BufferedFileWriter::close() {
    if (used_ > 0) {
        writer_->submit(*buffer_, used_);
        used_ = 0;
    }
    writer_->finish();
    out_.commit();
}

} // namespace pulvane
