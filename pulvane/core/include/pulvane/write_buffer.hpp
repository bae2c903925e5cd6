#pragma once

#include <cstddef>
#include <memory>

namespace pulvane {

// Bytes of output on their way to a file. They start out unset: a fresh buffer costs nothing until
// it is filled, so the megabytes of a writer's buffers are not cleared before the first line.
class WriteBuffer {
  public:
    explicit WriteBuffer(std::size_t size)
        : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    // Makes room for `size` bytes, keeping the first `kept` of them.
    void grow(std::size_t size, std::size_t kept);

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

} // namespace pulvane
