#include "velmobtn/stored_properties.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using velmobtn::StoredReadFailure;
using velmobtn::StoredType;
using velmobtn::StoredValue;

// Stored bytes written by hand.
class StoredBytes {
  public:
    StoredBytes& number(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes_.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
        }
        return *this;
    }
    StoredBytes& header(std::uint32_t count) {
        return number(velmobtn::kStoredMagic, 4)
            .number(velmobtn::kStoredVersion, 2)
            .number(count, 4);
    }
    StoredBytes& text(std::u16string_view text) {
        number(text.size(), 4);
        for (const char16_t unit : text) {
            number(unit, 2);
        }
        return *this;
    }
    StoredBytes& type(velmobtn::StoredType type) {
        return number(static_cast<std::uint16_t>(type), 2);
    }
    StoredBytes& raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Bytes in memory; an object is a one-byte marker that loads when it is 'O'.
class MemorySource final : public velmobtn::StoredSource {
  public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    bool read(void* into, std::size_t size) override {
        if (bytes_.size() - at_ < size) {
            return false;
        }
        std::memcpy(into, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool readObject() override {
        char marker = 0;
        if (!read(&marker, 1) || marker != 'O') {
            return false;
        }
        ++objects;
        return true;
    }
    int objects = 0;

  private:
    std::string bytes_;
    std::size_t at_ = 0;
};

std::variant<std::vector<StoredValue>, StoredReadFailure> readBytes(const std::string& bytes) {
    MemorySource source(bytes);
    return velmobtn::readStoredProperties(source);
}

StoredBytes everyType() {
    StoredBytes bytes;
    bytes.header(5);
    bytes.text(u"MousePointer").type(StoredType::Short).number(0xFFFE, 2);
    bytes.text(u"Enabled").type(StoredType::Boolean).number(0, 2);
    bytes.text(u"BackColor").type(StoredType::Long).number(0x8000000F, 4);
    bytes.text(u"Caption").type(StoredType::Text).text(u"保存(&S)");
    bytes.text(u"Font").type(StoredType::Object).raw("O");
    return bytes;
}

TEST(StoredProperties, ReadsEveryTypeInOrder) {
    MemorySource source(everyType().bytes());
    const auto read = velmobtn::readStoredProperties(source);
    ASSERT_TRUE(std::holds_alternative<std::vector<StoredValue>>(read));
    const std::vector<StoredValue> expected = {
        {u"MousePointer", StoredType::Short, -2, u""},
        {u"Enabled", StoredType::Boolean, 0, u""},
        {u"BackColor", StoredType::Long, static_cast<std::int32_t>(0x8000000F), u""},
        {u"Caption", StoredType::Text, 0, u"保存(&S)"},
        {u"Font", StoredType::Object, 0, u""}};
    EXPECT_EQ(std::get<std::vector<StoredValue>>(read), expected);
    EXPECT_EQ(source.objects, 1);
}

TEST(StoredProperties, EveryTruncationIsASourceFailure) {
    const std::string whole = everyType().bytes();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto read = readBytes(whole.substr(0, size));
        ASSERT_TRUE(std::holds_alternative<StoredReadFailure>(read)) << size;
        EXPECT_EQ(std::get<StoredReadFailure>(read), StoredReadFailure::SourceFailed) << size;
    }
}

TEST(StoredProperties, ForeignOrDamagedBytesAreCorrupt) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another magic", StoredBytes().number(0x4E544257, 4).number(1, 2).number(0, 4).bytes()},
        {"another version",
         StoredBytes().number(velmobtn::kStoredMagic, 4).number(2, 2).number(0, 4).bytes()},
        {"too many values", StoredBytes().header(velmobtn::kMaxStoredValues + 1).bytes()},
        {"a name too long", StoredBytes().header(1).number(65536, 4).bytes()},
        {"a text too long", StoredBytes()
                                .header(1)
                                .text(u"Caption")
                                .type(StoredType::Text)
                                .number(0xFFFFFFFF, 4)
                                .bytes()},
        {"an unknown type", StoredBytes().header(1).text(u"Caption").number(12, 2).bytes()},
    };
    for (const auto& c : cases) {
        const auto read = readBytes(c.bytes);
        ASSERT_TRUE(std::holds_alternative<StoredReadFailure>(read)) << c.what;
        EXPECT_EQ(std::get<StoredReadFailure>(read), StoredReadFailure::Corrupt) << c.what;
    }
}

TEST(StoredProperties, AnObjectThatDoesNotLoadEndsTheRead) {
    const std::string bytes =
        StoredBytes().header(2).text(u"Icon").type(StoredType::Object).raw("X").bytes();
    const auto read = readBytes(bytes);
    ASSERT_TRUE(std::holds_alternative<StoredReadFailure>(read));
    EXPECT_EQ(std::get<StoredReadFailure>(read), StoredReadFailure::SourceFailed);
}

TEST(StoredProperties, TheLimitsThemselvesRead) {
    StoredBytes bytes;
    bytes.header(velmobtn::kMaxStoredValues);
    const std::u16string longest(velmobtn::kMaxStoredText, u'W');
    for (std::uint32_t i = 0; i < velmobtn::kMaxStoredValues; ++i) {
        bytes.text(u"Caption").type(StoredType::Text).text(i == 0 ? longest : u"");
    }
    const auto read = readBytes(bytes.bytes());
    ASSERT_TRUE(std::holds_alternative<std::vector<StoredValue>>(read));
    EXPECT_EQ(std::get<std::vector<StoredValue>>(read).front().text, longest);
}

} // namespace
