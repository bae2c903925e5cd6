#include "glyphmill/font_header.hpp"

#include "font_file.hpp"
#include "font_lines.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"

#include <cmath>
#include <fstream>

namespace glyphmill {
namespace {

// "*0,4,name" and "*00000,4,name" describe the font; "*0D6D0,..." is a character.
bool isFontHeader(std::string_view line) {
    if (line.empty() || line.front() != '*') {
        return false;
    }
    const std::string_view number = line.substr(1, line.find(',') - 1);
    return !number.empty() && number.find_first_not_of('0') == std::string_view::npos;
}

} // namespace

std::optional<double> readCharacterHeight(std::istream& font) {
    FontLines lines(font);
    while (const auto line = lines.next()) {
        if (!isFontHeader(*line)) {
            continue;
        }
        const auto description = lines.next();
        return description ? readCharacterHeightFrom(*description) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> readCharacterHeightFrom(std::string_view descriptionLine) {
    const double height = support::readLeadingNumber(descriptionLine);
    if (!(height > 0) || !std::isfinite(height)) {
        return std::nullopt;
    }
    return height;
}

std::optional<double> readCharacterHeight(const std::filesystem::path& fontFile) {
    std::ifstream font = openFontFile(fontFile);
    return readCharacterHeight(font);
}

} // namespace glyphmill
