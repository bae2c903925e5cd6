#include "support/number_text.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace support {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

[[noreturn]] void failConversion(std::string_view text) {
    throw Error(ErrorKind::TypeMismatch,
                "type mismatch: \"" + std::string(text) + "\" is not a number");
}

// Length of the longest prefix that is a number: sign, digits with at most one point (at least
// one digit), then an exponent (one of the given letters, sign, digits) if one follows in full.
// 0 when the text starts with no number.
std::size_t scanNumber(std::string_view s, std::string_view exponentLetters) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(static_cast<unsigned char>(s[i]))) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < s.size() && exponentLetters.find(s[i]) != std::string_view::npos) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < s.size() && isDigit(static_cast<unsigned char>(s[j]))) {
            ++j;
        }
        if (j > exponentStart) {
            return j;
        }
    }
    return i;
}

// Characters of a body with blanks, tabs and line feeds taken out, as far as they are ASCII.
std::string compactAscii(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
            continue;
        }
        out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
    }
    return out;
}

double readRadix(std::string_view digits, int radix) {
    double value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        if (digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

// Whether a number whose from_chars reading is out of range is too large (else too small).
bool exceedsRange(std::string_view s) {
    const std::size_t exponentAt = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, exponentAt);
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view e = s.substr(exponentAt + 1);
        const bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '+' || e.front() == '-')) {
            e.remove_prefix(1);
        }
        if (std::from_chars(e.data(), e.data() + e.size(), exponent).ec != std::errc()) {
            exponent = 1L << 30;
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    const long position = firstNonZero < point ? static_cast<long>(point - firstNonZero)
                                               : -static_cast<long>(firstNonZero - point - 1);
    return position + exponent > 0;
}

// A validated unsigned decimal number; beyond the double range it is infinite, below it zero.
double parseUnsigned(std::string_view s) {
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return exceedsRange(s) ? HUGE_VAL : 0.0;
    }
    return value;
}

// A scanned decimal number with its optional sign.
double parseSigned(std::string_view s) {
    const bool negative = s.front() == '-';
    if (s.front() == '+' || s.front() == '-') {
        s.remove_prefix(1);
    }
    const double value = parseUnsigned(s);
    return negative ? -value : value;
}

} // namespace

double parseStrictNumber(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    const std::string_view s = text.substr(first, last - first);
    if (s.empty() || scanNumber(s, "eE") != s.size()) {
        failConversion(text);
    }
    const double value = parseSigned(s);
    if (std::isinf(value)) {
        throw Error(ErrorKind::Overflow, "overflow: \"" + std::string(text) + "\" is too large");
    }
    return value;
}

double readLeadingNumber(std::u32string_view text) {
    const std::string s = compactAscii(text);
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        return readRadix(std::string_view(s).substr(2), 16);
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'O' || s[1] == 'o')) {
        return readRadix(std::string_view(s).substr(2), 8);
    }
    const std::size_t end = scanNumber(s, "eEdD");
    if (end == 0) {
        return 0;
    }
    std::string number = s.substr(0, end);
    for (char& c : number) {
        if (c == 'd' || c == 'D') {
            c = 'e';
        }
    }
    return parseSigned(number);
}

double readLeadingNumber(std::string_view text) {
    return readLeadingNumber(std::u32string(text.begin(), text.end()));
}

} // namespace support
