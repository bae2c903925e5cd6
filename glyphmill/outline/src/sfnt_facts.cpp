// Offsets after OpenType 1.9: the 'ttcf' header and the table directory ("Organization of an
// OpenType Font") and the 'name' table (version 0 records: platform, encoding, language, name ID,
// length, offset; strings of platform 3 in UTF-16BE; name ID 1 is the family).
#include "glyphmill/sfnt_facts.hpp"

#include <cstdint>

namespace glyphmill {
namespace {

class Reader {
  public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    bool has(std::size_t at, std::size_t size) const {
        return at <= bytes_.size() && size <= bytes_.size() - at;
    }
    std::uint32_t u16(std::size_t at) const { return (bytes_[at] << 8) | bytes_[at + 1]; }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }

  private:
    std::span<const unsigned char> bytes_;
};

constexpr std::uint32_t tag(const char (&name)[5]) {
    return (std::uint32_t(std::uint8_t(name[0])) << 24) |
           (std::uint32_t(std::uint8_t(name[1])) << 16) |
           (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint32_t kWindowsPlatform = 3;
constexpr std::uint32_t kFamilyName = 1;
constexpr std::uint32_t kEnglishUnitedStates = 0x0409;

std::optional<std::u16string> familyFrom(const Reader& r, std::size_t name, std::size_t length) {
    if (!r.has(name, 6) || length < 6) {
        return std::nullopt;
    }
    const std::size_t count = r.u16(name + 2);
    const std::size_t strings = name + r.u16(name + 4);
    std::optional<std::u16string> found;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = name + 6 + 12 * i;
        if (!r.has(at, 12)) {
            return std::nullopt;
        }
        if (r.u16(at) != kWindowsPlatform || r.u16(at + 6) != kFamilyName) {
            continue;
        }
        const std::size_t size = r.u16(at + 8);
        const std::size_t start = strings + r.u16(at + 10);
        if (!r.has(start, size)) {
            continue;
        }
        std::u16string family;
        for (std::size_t j = 0; j + 1 < size; j += 2) {
            family += static_cast<char16_t>(r.u16(start + j));
        }
        if (!found || r.u16(at + 4) == kEnglishUnitedStates) {
            found = family;
        }
    }
    return found;
}

} // namespace

std::optional<SfntFacts> readSfntFacts(std::span<const unsigned char> bytes, long index) {
    const Reader r(bytes);
    std::size_t directory = 0;
    if (!r.has(0, 12)) {
        return std::nullopt;
    }
    if (r.u32(0) == tag("ttcf")) {
        if (index < 0 || static_cast<std::uint32_t>(index) >= r.u32(8) ||
            !r.has(12 + 4 * static_cast<std::size_t>(index), 4)) {
            return std::nullopt;
        }
        directory = r.u32(12 + 4 * static_cast<std::size_t>(index));
    } else if (index != 0) {
        return std::nullopt;
    }
    if (!r.has(directory, 12)) {
        return std::nullopt;
    }
    SfntFacts facts;
    std::optional<std::u16string> family;
    const std::size_t tables = r.u16(directory + 4);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = directory + 12 + 16 * i;
        if (!r.has(record, 16)) {
            return std::nullopt;
        }
        const std::uint32_t name = r.u32(record);
        if (name == tag("CFF ")) {
            facts.cubic = true;
        } else if (name == tag("name")) {
            family = familyFrom(r, r.u32(record + 8), r.u32(record + 12));
        }
    }
    if (!family || family->empty()) {
        return std::nullopt;
    }
    facts.family = *family;
    return facts;
}

} // namespace glyphmill
