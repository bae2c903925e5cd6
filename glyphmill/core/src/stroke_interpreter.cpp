#include "glyphmill/stroke_interpreter.hpp"

#include "support/number_text.hpp"
#include "support/rounding.hpp"

#include <limits>
#include <optional>

namespace glyphmill {
namespace {

// The running pen: where the next displacement starts and the pen state of the last point.
struct Pen {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t lastState = PenUp;
};

// Positions count from 1; outside the text there is no character and nothing matches.
char32_t characterAt(std::u32string_view text, std::ptrdiff_t position) {
    if (position < 1 || position > static_cast<std::ptrdiff_t>(text.size())) {
        return U'\0';
    }
    return text[position - 1];
}

std::u32string_view textFrom(std::u32string_view text, std::ptrdiff_t position) {
    const auto index = static_cast<std::size_t>(position - 1);
    return index < text.size() ? text.substr(index) : std::u32string_view{};
}

// Whether the character can be part of a leading number: blanks, sign, digits, point, exponent
// letters, and the &H / &O prefixes with their hexadecimal digits.
bool mayContinueNumber(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F') ||
           c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'+' || c == U'-' ||
           c == U'.' || c == U'&' || c == U'H' || c == U'h' || c == U'O' || c == U'o';
}

// The leading number of the text from a position. Only the characters that may belong to it are
// handed on: a body of many pairs or end-marker candidates is then read in time linear in its
// length instead of once per pair for the whole rest of the body.
double numberAt(std::u32string_view text) {
    std::size_t end = 0;
    while (end < text.size() && mayContinueNumber(text[end])) {
        ++end;
    }
    return support::readLeadingNumber(text.substr(0, end));
}

// The pen state of a pair comes from the codes just before its "(": 1,8,( 2,8,( or ),8,(.
std::int16_t penBefore(std::u32string_view text, std::ptrdiff_t i, std::int16_t lastState) {
    if (characterAt(text, i - 2) != U'8') {
        return PenNotSet;
    }
    switch (characterAt(text, i - 4)) {
    case U'1':
        return PenDown;
    case U'2':
        return PenUp;
    case U')':
        return lastState;
    default:
        return PenNotSet;
    }
}

bool isEndMarker(std::u32string_view text, std::ptrdiff_t i) {
    return characterAt(text, i + 2) == U'7' && numberAt(textFrom(text, i + 4)) == 143.0;
}

// The running position is 16 bits wide: a sum that rounds outside it overflows (NaN included).
std::optional<std::int16_t> movedCoordinate(std::int16_t from, double displacement) {
    const double rounded = support::roundHalfEven(from + displacement);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<StrokeError> readPair(std::u32string_view text, std::ptrdiff_t i, StrokeTable& table,
                                    Pen& pen) {
    if (table.full()) {
        return StrokeError::TooManyPoints;
    }
    const std::u32string_view afterParen = textFrom(text, i + 1);
    const double dx = numberAt(afterParen);
    const std::size_t comma = afterParen.find(U',');
    const double dy =
        comma == std::u32string_view::npos ? 0.0 : numberAt(afterParen.substr(comma + 1));
    const std::optional<std::int16_t> x = movedCoordinate(pen.x, dx);
    const std::optional<std::int16_t> y = movedCoordinate(pen.y, dy);
    if (!x || !y) {
        return StrokeError::CoordinateOverflow;
    }
    const std::int16_t state = penBefore(text, i, pen.lastState);
    table.append({*x, *y, state});
    pen = {*x, *y, state};
    return std::nullopt;
}

} // namespace

StrokeParse parseStrokes(std::u32string_view body) {
    StrokeTable table;
    Pen pen;
    const auto length = static_cast<std::ptrdiff_t>(body.size());
    for (std::ptrdiff_t i = 1; i <= length; ++i) {
        const char32_t c = characterAt(body, i);
        if (c == U'(') {
            if (const auto error = readPair(body, i, table, pen)) {
                return *error;
            }
        } else if (c == U')' && isEndMarker(body, i)) {
            break;
        }
    }
    return table;
}

} // namespace glyphmill
