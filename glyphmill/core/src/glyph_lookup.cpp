#include "glyphmill/glyph_lookup.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <fstream>
#include <string>

namespace glyphmill {

void findGlyphDefinition(std::istream& font, char32_t character, EngravingState& state) {
    state.definitionText.clear();
    std::string bytes;
    while (std::getline(font, bytes)) {
        // Lines end with CR LF; a lone LF is accepted as well.
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.pop_back();
        }
        const std::u32string line = support::decodeGbk(bytes);
        if (state.definitionFound == 0) {
            if (line.find(character) != std::u32string::npos) {
                state.definitionFound = 1;
            }
        } else if (!line.empty() && line.front() == U'*') {
            break;
        } else {
            state.definitionText += line;
        }
    }
    if (font.bad()) {
        throw support::Error(support::ErrorKind::FileError, "read error in the font file");
    }
}

void findGlyphDefinition(const std::filesystem::path& fontFile, char32_t character,
                         EngravingState& state) {
    std::ifstream font(fontFile, std::ios::binary);
    if (!font) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot open the font file " + fontFile.string());
    }
    findGlyphDefinition(font, character, state);
}

} // namespace glyphmill
