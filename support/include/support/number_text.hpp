#pragma once

#include <string_view>

namespace support {

// A field's text as one number: surrounding blanks allowed, otherwise the whole text must be an
// optional sign, digits with at most one decimal point, and an optional exponent.
// Anything else (empty text, "12abc", "nan", "inf", "1,5") fails with a type-mismatch error;
// a value beyond the double range fails with an overflow error.
double parseStrictNumber(std::string_view text);

// The leading number of a text, as shape bodies are read: blanks, tabs and line feeds are
// skipped wherever they stand; sign, digits, decimal point and exponent are read up to the
// first character that cannot continue the number; "&H" and "&O" read hexadecimal and octal
// digits. A text that starts with no number reads as 0. Never fails.
double readLeadingNumber(std::u32string_view text);
double readLeadingNumber(std::string_view text);

} // namespace support
