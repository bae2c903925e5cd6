#include "glyphmill/stroke_interpreter.hpp"

#include "support/number_text.hpp"
#include "support/rounding.hpp"

namespace glyphmill {
namespace {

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

// The pen state of a pair comes from the codes just before its "(": 1,8,( 2,8,( or ),8,(.
std::int16_t penBefore(std::u32string_view text, std::ptrdiff_t i, std::int16_t lastPen) {
    if (characterAt(text, i - 2) != U'8') {
        return PenNotSet;
    }
    switch (characterAt(text, i - 4)) {
    case U'1':
        return PenDown;
    case U'2':
        return PenUp;
    case U')':
        return lastPen;
    default:
        return PenNotSet;
    }
}

bool isEndMarker(std::u32string_view text, std::ptrdiff_t i) {
    return characterAt(text, i + 2) == U'7' &&
           support::readLeadingNumber(textFrom(text, i + 4)) == 143.0;
}

void readPair(std::u32string_view text, std::ptrdiff_t i, StrokeTable& table,
              EngravingState& state) {
    StrokePoint& point = table.at(state.nextPoint);
    const std::int16_t pen = penBefore(text, i, state.lastPen);
    const std::u32string_view afterParen = textFrom(text, i + 1);
    const double dx = support::readLeadingNumber(afterParen);
    const std::size_t comma = afterParen.find(U',');
    const double dy = comma == std::u32string_view::npos
                          ? 0.0
                          : support::readLeadingNumber(afterParen.substr(comma + 1));
    point.x = support::toInt32(state.penX + dx);
    point.y = support::toInt32(state.penY + dy);
    point.pen = pen;
    state.lastPen = pen;
    state.penX = support::narrowToInt16(point.x);
    state.penY = support::narrowToInt16(point.y);
    state.nextPoint = support::checkedAdd16(state.nextPoint, 1);
}

void resetAfterParse(EngravingState& state) {
    state.lastPen = PenUp;
    state.definitionFound = 0;
    state.penX = 0;
    state.penY = 0;
}

} // namespace

StrokeTable parseStrokes(std::u32string_view body, EngravingState& state) {
    StrokeTable table;
    try {
        const auto length = static_cast<std::ptrdiff_t>(body.size());
        for (std::ptrdiff_t i = 1; i <= length; ++i) {
            const char32_t c = characterAt(body, i);
            if (c == U'(') {
                readPair(body, i, table, state);
            } else if (c == U')' && isEndMarker(body, i)) {
                break;
            }
        }
    } catch (...) {
        resetAfterParse(state);
        throw;
    }
    resetAfterParse(state);
    return table;
}

} // namespace glyphmill
