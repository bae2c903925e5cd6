#include "background_writer.hpp"
#include "pulvane/line_writer.hpp"

#include <cstring>

namespace pulvane {
namespace {

// Large enough that handing a buffer over (waking the other thread, which takes long on a busy
// or virtual machine) costs nothing against writing it; all of them together stay 8 MB. Measured
// against 128 KB x 16 to 1 MB x 8 and 4 MB x 4: this was fastest. A write of a whole aligned 2 MB
// can take ten times as long on ext4 (the disk cache then takes its largest blocks): a page short
// of it, the pieces stay below.
constexpr std::size_t pageSize = 4096;
constexpr std::size_t bufferSize = (std::size_t{2} << 20) - pageSize;
// One being written, others waiting, one being filled.
constexpr std::size_t bufferCount = 4;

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
            buffer_->grow(used_ + size, used_);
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
    WriteBuffer& next = writer_->takeFreeBuffer();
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
