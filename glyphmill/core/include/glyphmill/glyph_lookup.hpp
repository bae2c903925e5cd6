#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace glyphmill {

// Finds the first line of a GBK shape font that contains the character and returns the lines after
// it, joined without separators, up to a line that starts with "*" or the end of the font.
// Nothing when no line contains the character.
std::optional<std::u32string> findGlyphDefinition(std::istream& font, char32_t character);

// The same from a file; a missing or unreadable file fails with a file error that names it, a
// refused one (see fontFailure) with an invalid-argument error.
std::optional<std::u32string> findGlyphDefinition(const std::filesystem::path& fontFile,
                                                  char32_t character);

// The GBK bytes that every font line showing the character holds, so that a lookup may skip lines
// without them undecoded. Nothing for a character that a line might show without holding those
// bytes (one that GBK cannot write, or one that stands for bytes that do not decode): then every
// line is decoded.
std::optional<std::string> glyphSearchBytes(char32_t character);

} // namespace glyphmill
