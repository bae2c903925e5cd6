// A saved control's stream, as any container may hand it back, through the reader of stored
// properties. An object stored in it reads as the 16-byte class identifier that OLE puts first;
// one that is not all zeros does not load, as an unknown class would not.
#include "velmobtn/stored_properties.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class FuzzSource final : public velmobtn::StoredSource {
  public:
    FuzzSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool read(void* into, std::size_t size) override {
        if (size_ - at_ < size) {
            return false;
        }
        std::memcpy(into, data_ + at_, size);
        at_ += size;
        return true;
    }
    bool readObject() override {
        std::uint8_t classId[16];
        return read(classId, sizeof classId) &&
               std::all_of(std::begin(classId), std::end(classId), [](auto b) { return b == 0; });
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSource source(data, size);
    velmobtn::readStoredProperties(source);
    return 0;
}
