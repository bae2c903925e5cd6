#pragma once

#include "fontgen/glyph_fitting.hpp"

#include <string>
#include <vector>

namespace fontgen {

// Lines of the font file hold at most this many characters before their CR LF.
inline constexpr std::size_t kMaxLineLength = 128;

// The shape bytes of a glyph as lines of at most kMaxLineLength characters, every line but
// the last ending with a comma so that joined lines read as one list. Each stroke is
// "2,8,(dx,dy)" to its start, "1,8,(dx,dy)" to its second point and "8,(dx,dy)" onwards; the
// glyph ends with a lifted move to (advance, 0) and the end byte 0. A displacement outside the
// signed byte fails with an overflow error.
std::vector<std::string> formatShapeBody(const std::vector<GridStroke>& strokes,
                                         int advance = kAdvanceX);

// The number of shape bytes of a body (a parenthesised pair counts two).
int countShapeBytes(const std::vector<std::string>& bodyLines);

// One definition as GBK bytes with CR LF line ends: the header "*0XXXX,bytes,C", whose shape
// number is the character's shape number in hex and whose name is the character itself, then the
// body. A character without a shape number fails with an invalid-argument error.
std::string formatShapeDefinition(char32_t character, const std::vector<GridStroke>& strokes,
                                  int advance = kAdvanceX);

// A character's shape number: the byte of a printable ASCII character, else its GBK code.
unsigned shapeNumber(char32_t character);

// The two-byte GBK code of a character; an invalid-argument error when there is none.
unsigned encodeGbkCode(char32_t character);

} // namespace fontgen
