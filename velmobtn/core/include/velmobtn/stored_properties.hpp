#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmobtn {

// The control's properties as a stream holds them, for containers that save to streams: the magic
// "VBTN", the version and the number of values, then per value its name, its type (the OLE variant
// type) and its data. Numbers are little-endian; texts are a 32-bit length and UTF-16 units.
// An object (font, picture) is stored by OLE itself right after its type.
inline constexpr std::uint32_t kStoredMagic = 0x4E544256; // "VBTN"
inline constexpr std::uint16_t kStoredVersion = 1;
// Limits that no saved control reaches: a damaged stream cannot make the control allocate more.
inline constexpr std::uint32_t kMaxStoredValues = 64;
inline constexpr std::uint32_t kMaxStoredText = 65535;

enum class StoredType : std::uint16_t { Short = 2, Long = 3, Text = 8, Boolean = 11, Object = 13 };

struct StoredValue {
    std::u16string name;
    StoredType type = StoredType::Long;
    std::int32_t number = 0; // Short and Boolean (16 bits, sign-extended), Long
    std::u16string text;     // Text
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// Where the stored bytes come from.
class StoredSource {
  public:
    virtual ~StoredSource() = default;
    // Fills exactly `size` bytes, or fails: the source broke, or the stream ended.
    virtual bool read(void* into, std::size_t size) = 0;
    // Loads the object stored next and keeps it, in order, for the value being read.
    virtual bool readObject() = 0;
};

enum class StoredReadFailure {
    SourceFailed, // a read or an object load failed: the source knows why
    Corrupt,      // not our format, a version of another, or beyond the limits
};

// Reads every value in order; the first failure ends the read.
std::variant<std::vector<StoredValue>, StoredReadFailure>
readStoredProperties(StoredSource& source);

} // namespace velmobtn
