#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>

namespace glyphmill {

// The font's character height in font units: the first number on the line after the font's "*0"
// header (shape number 0, which describes the font). Nothing when the font has no such header or
// the number is not positive.
std::optional<double> readCharacterHeight(std::istream& font);

// The same from the line after the "*0" header.
std::optional<double> readCharacterHeightFrom(std::string_view descriptionLine);

// The same from a file; a missing or unreadable file fails with a file error that names it, a
// refused one (see fontFailure) with an invalid-argument error.
std::optional<double> readCharacterHeight(const std::filesystem::path& fontFile);

} // namespace glyphmill
