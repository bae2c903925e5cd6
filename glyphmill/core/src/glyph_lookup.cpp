#include "glyphmill/glyph_lookup.hpp"

#include "font_file.hpp"
#include "font_lines.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <fstream>

namespace glyphmill {
namespace {

bool showsCharacter(std::string_view line, char32_t character) {
    return support::decodeGbk(line).find(character) != std::u32string::npos;
}

// Moves the lines past the first line that shows the character; false when there is none.
bool skipPastCharacter(FontLines& lines, char32_t character) {
    if (const std::optional<std::string> bytes = glyphSearchBytes(character)) {
        while (const auto line = lines.nextContaining(*bytes)) {
            // The bytes may straddle two characters; only the decoded line tells.
            if (showsCharacter(*line, character)) {
                return true;
            }
        }
        return false;
    }
    while (const auto line = lines.next()) {
        if (showsCharacter(*line, character)) {
            return true;
        }
    }
    return false;
}

// Whether the codec shows the character for bytes it cannot decode (a lead byte at the end of a
// line, a lead byte before a byte that cannot follow it, a byte that never starts a character),
// where the line does not hold the character's own bytes.
bool standsForUndecodableBytes(char32_t character, std::string_view ownBytes) {
    for (const std::string_view bytes : {"\x81", "\x81\x7F", "\xFF"}) {
        if (support::decodeGbk(bytes).find(character) != std::u32string::npos &&
            bytes.find(ownBytes) == std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> glyphSearchBytes(char32_t character) {
    if (character == U'\n') {
        return std::nullopt; // never inside a line
    }
    std::string bytes;
    try {
        bytes = support::encodeGbk(std::u32string(1, character));
    } catch (const support::Error&) {
        return std::nullopt;
    }
    if (support::decodeGbk(bytes) != std::u32string(1, character) ||
        standsForUndecodableBytes(character, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::u32string> findGlyphDefinition(std::istream& font, char32_t character) {
    FontLines lines(font);
    if (!skipPastCharacter(lines, character)) {
        return std::nullopt;
    }
    std::u32string body;
    while (const auto line = lines.next()) {
        const std::u32string text = support::decodeGbk(*line);
        if (!text.empty() && text.front() == U'*') {
            break;
        }
        body += text;
    }
    return body;
}

std::optional<std::u32string> findGlyphDefinition(const std::filesystem::path& fontFile,
                                                  char32_t character) {
    std::ifstream font = openFontFile(fontFile);
    return findGlyphDefinition(font, character);
}

} // namespace glyphmill
