#include "velmobtn/stored_properties.hpp"

#include <optional>

namespace velmobtn {
namespace {

template <typename T> std::optional<T> readNumber(StoredSource& source) {
    std::uint8_t bytes[sizeof(T)];
    if (!source.read(bytes, sizeof bytes)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return static_cast<T>(value);
}

// A text, or the failure that ends the read.
std::variant<std::u16string, StoredReadFailure> readText(StoredSource& source) {
    const auto length = readNumber<std::uint32_t>(source);
    if (!length) {
        return StoredReadFailure::SourceFailed;
    }
    if (*length > kMaxStoredText) {
        return StoredReadFailure::Corrupt;
    }
    std::u16string text(*length, u'\0');
    for (char16_t& unit : text) {
        const auto read = readNumber<std::uint16_t>(source);
        if (!read) {
            return StoredReadFailure::SourceFailed;
        }
        unit = static_cast<char16_t>(*read);
    }
    return text;
}

// The value's data after its name and type; nothing when it reads.
std::optional<StoredReadFailure> readData(StoredSource& source, StoredValue& value) {
    switch (value.type) {
    case StoredType::Short:
    case StoredType::Boolean:
        if (const auto number = readNumber<std::int16_t>(source)) {
            value.number = *number;
            return std::nullopt;
        }
        return StoredReadFailure::SourceFailed;
    case StoredType::Long:
        if (const auto number = readNumber<std::int32_t>(source)) {
            value.number = *number;
            return std::nullopt;
        }
        return StoredReadFailure::SourceFailed;
    case StoredType::Text: {
        auto text = readText(source);
        if (auto* failure = std::get_if<StoredReadFailure>(&text)) {
            return *failure;
        }
        value.text = std::get<std::u16string>(std::move(text));
        return std::nullopt;
    }
    case StoredType::Object:
        if (source.readObject()) {
            return std::nullopt;
        }
        return StoredReadFailure::SourceFailed;
    }
    return StoredReadFailure::Corrupt;
}

} // namespace

std::variant<std::vector<StoredValue>, StoredReadFailure>
readStoredProperties(StoredSource& source) {
    const auto magic = readNumber<std::uint32_t>(source);
    const auto version = magic ? readNumber<std::uint16_t>(source) : std::nullopt;
    const auto count = version ? readNumber<std::uint32_t>(source) : std::nullopt;
    if (!count) {
        return StoredReadFailure::SourceFailed;
    }
    if (*magic != kStoredMagic || *version != kStoredVersion || *count > kMaxStoredValues) {
        return StoredReadFailure::Corrupt;
    }
    std::vector<StoredValue> values(*count);
    for (StoredValue& value : values) {
        auto name = readText(source);
        if (auto* failure = std::get_if<StoredReadFailure>(&name)) {
            return *failure;
        }
        value.name = std::get<std::u16string>(std::move(name));
        const auto type = readNumber<std::uint16_t>(source);
        if (!type) {
            return StoredReadFailure::SourceFailed;
        }
        value.type = static_cast<StoredType>(*type);
        if (const auto failure = readData(source, value)) {
            return *failure;
        }
    }
    return values;
}

} // namespace velmobtn
