#include "pulvane/write_buffer.hpp"

#include <cstring>

namespace pulvane {

void WriteBuffer::grow(std::size_t size, std::size_t kept) {
    if (size <= size_) {
        return;
    }
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(bytes.get(), bytes_.get(), kept);
    bytes_ = std::move(bytes);
    size_ = size;
}

} // namespace pulvane
