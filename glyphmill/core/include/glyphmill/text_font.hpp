#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glyphmill {

// What a text needs of a font, read in one pass: the font's character height and the body of
// every wanted character that the font defines.
struct TextFont {
    std::optional<double> characterHeight; // see readCharacterHeight
    std::map<char32_t, std::u32string> bodies;
};

// Finds the wanted characters by shape, not by text: a character's shape is the first one whose
// header "*number,bytes,name" names it (the name field is exactly the character), or, in a font
// whose shapes carry no names (shape 0, the font's own description, aside), the first one whose
// number is the character's code: the byte of an ASCII character, the double-byte GBK code of
// any other (numbers with a leading 0 are hexadecimal, as in "*0D6D0"). A header that only holds
// the character somewhere else never matches. The body is gathered as findGlyphDefinition does.
TextFont readTextFont(std::istream& font, std::u32string_view wanted);

// The same from a file, opened once; failures as for findGlyphDefinition.
TextFont readTextFont(const std::filesystem::path& fontFile, std::u32string_view wanted);

// The code a font without names numbers the character's shape with; nothing for a character that
// GBK cannot write in one or two bytes.
std::optional<unsigned> shapeNumberOf(char32_t character);

} // namespace glyphmill
