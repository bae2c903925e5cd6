#include "velmobtn/access_key.hpp"

#include <cstdint>
#include <limits>

namespace velmobtn {

namespace {

std::u16string_view trimSpaces(std::u16string_view text) {
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

// Upper case for the letters a key can be typed as on Western and Chinese keyboards: ASCII and
// Latin-1; other characters (ideographs among them) have no case and stay as they are.
char16_t toUpperKey(char16_t character) {
    if (character >= u'a' && character <= u'z') {
        return static_cast<char16_t>(character - 0x20);
    }
    if (character >= 0xE0 && character <= 0xFE && character != 0xF7) {
        return static_cast<char16_t>(character - 0x20);
    }
    if (character == 0xFF) {
        return 0x178;
    }
    return character;
}

} // namespace

std::optional<char16_t> findAccessKey(std::u16string_view caption) {
    const std::u16string_view text = trimSpaces(caption);
    // The search walks the caption with a 16-bit counter, which cannot reach past 32767.
    if (text.size() <= 1 || text.size() > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    const auto ampersand = text.find(u'&');
    if (ampersand == std::u16string_view::npos || ampersand + 1 == text.size()) {
        return std::nullopt;
    }
    return toUpperKey(text[ampersand + 1]);
}

std::u16string stripAccessMarkers(std::u16string_view caption) {
    std::u16string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        shown.push_back(caption[i]);
    }
    return shown;
}

} // namespace velmobtn
