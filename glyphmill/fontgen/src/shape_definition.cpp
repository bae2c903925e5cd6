/*
 * Writes one glyph as the text of a shape definition. formatItems walks the fitted strokes as pen
 * displacements from point to point, and formatShapeBody packs those items into lines.
 * countShapeBytes counts the bytes the header announces, and formatShapeDefinition puts that
 * header before the body. The header's shape number and name both come from the character: its
 * ASCII byte or GBK code, and its GBK bytes.
 */
#include "fontgen/shape_definition.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <charconv>

namespace fontgen {
namespace {

// Each delta is computed in 64 bits and must fit a signed byte. A move from x=0 to x=130 gives 130
// and fails with an overflow error, while -128 to 127 pass.
std::string formatDisplacement(const char* prefix, GridPoint from, GridPoint to) {
    const auto checkedDelta = [](std::int32_t a, std::int32_t b) {
        const std::int64_t delta = static_cast<std::int64_t>(b) - a;
        if (delta < -128 || delta > 127) {
            throw support::Error(support::ErrorKind::Overflow,
                                 "displacement " + std::to_string(delta) + " beyond one byte");
        }
        return std::to_string(delta);
    };
    return std::string(prefix) + "8,(" + checkedDelta(from.x, to.x) + "," +
           checkedDelta(from.y, to.y) + ")";
}

std::vector<std::string> formatItems(const std::vector<GridStroke>& strokes, int advance) {
    std::vector<std::string> items;
    // pen tracks the last point emitted, so every item is relative to the previous one, across
    // strokes as well.
    GridPoint pen;
    for (const GridStroke& stroke : strokes) {
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            // For a stroke (10,20),(30,20),(30,40), the items are a lifted move to (10,20), then
            // "1,8,(20,0)" and "8,(0,20)". The pen stays down after the first drawn move, so later
            // points need no prefix.
            const char* prefix = i == 0 ? "2," : (i == 1 ? "1," : "");
            items.push_back(formatDisplacement(prefix, pen, stroke[i]));
            pen = stroke[i];
        }
    }
    items.push_back(formatDisplacement("2,", pen, GridPoint{advance, 0}));
    items.emplace_back("0");
    return items;
}

std::string formatHexCode(unsigned code) {
    char digits[8];
    // Eight characters hold the hex digits of any 32-bit value. Digits are uppercased and a
    // leading 0 is added, so 0xB0A1 becomes "0B0A1" and 33 becomes "021".
    const auto end = std::to_chars(digits, digits + sizeof digits, code, 16).ptr;
    std::string text(digits, end);
    for (char& c : text) {
        c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return "0" + text;
}

} // namespace

std::vector<std::string> formatShapeBody(const std::vector<GridStroke>& strokes, int advance) {
    std::vector<std::string> lines(1);
    const std::vector<std::string> items = formatItems(strokes, advance);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        const std::string item = last ? items[i] : items[i] + ",";
        // A new line starts only when the current one already holds an item, so an item longer
        // than the limit gets a line of its own rather than leaving an empty one.
        if (!lines.back().empty() && lines.back().size() + item.size() > kMaxLineLength) {
            lines.emplace_back();
        }
        lines.back() += item;
    }
    return lines;
}

int countShapeBytes(const std::vector<std::string>& bodyLines) {
    int bytes = 0;
    for (const std::string& line : bodyLines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A byte starts at a character that is not a separator and follows a comma, an opening
            // parenthesis or the line start. "2,8,(5,-3)," counts 2, 8, 5 and -3: four bytes.
            const bool startsNumber = line[i] != ',' && line[i] != '(' && line[i] != ')' &&
                                      (i == 0 || line[i - 1] == ',' || line[i - 1] == '(');
            bytes += startsNumber ? 1 : 0;
        }
    }
    return bytes;
}

unsigned encodeGbkCode(char32_t character) {
    const std::string bytes = support::encodeGbk(std::u32string(1, character));
    // Printable ASCII encodes to one byte and so is refused here; shapeNumber handles it before
    // calling.
    if (bytes.size() != 2) {
        throw support::Error(support::ErrorKind::InvalidArgument,
                             "no double-byte GBK code for U+" + formatHexCode(character));
    }
    // The lead byte is the high byte: bytes 0xB0 and 0xA1 give 0xB0A1.
    return static_cast<unsigned char>(bytes[0]) * 256u + static_cast<unsigned char>(bytes[1]);
}

unsigned shapeNumber(char32_t character) {
    // The space and control characters fall outside this range and go through GBK, where their
    // single byte is refused.
    if (character >= U'!' && character <= U'~') {
        return static_cast<unsigned>(character);
    }
    return encodeGbkCode(character);
}

std::string formatShapeDefinition(char32_t character, const std::vector<GridStroke>& strokes,
                                  int advance) {
    const unsigned code = shapeNumber(character);
    const std::vector<std::string> body = formatShapeBody(strokes, advance);
    std::string text = "*" + formatHexCode(code) + "," + std::to_string(countShapeBytes(body)) +
                       "," + support::encodeGbk(std::u32string(1, character)) + "\r\n";
    for (const std::string& line : body) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace fontgen
