#include "tool_moves.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace gcode_picture {
namespace {

enum class Motion { Rapid, Feed, Clockwise, CounterClockwise };

// The words of one line that matter for the motion.
struct LineWords {
    std::optional<Motion> motion;
    std::optional<double> x, y, z, i, j, r;
};

constexpr double kPiecesPerTurn = 180;

[[noreturn]] void failLine(int lineNumber, const std::string& what) {
    throw support::Error(support::ErrorKind::TypeMismatch,
                         "line " + std::to_string(lineNumber) + ": " + what);
}

std::optional<Motion> motionOf(double g) {
    if (g == 0) {
        return Motion::Rapid;
    }
    if (g == 1) {
        return Motion::Feed;
    }
    if (g == 2) {
        return Motion::Clockwise;
    }
    if (g == 3) {
        return Motion::CounterClockwise;
    }
    return std::nullopt; // G90, G17 and the like leave the motion as it is
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An E between a digit and a digit or sign is a number's exponent ("2.5e-3"), not a word.
bool isExponent(std::string_view line, std::size_t at) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return upperCase(line[at]) == 'E' && at > 0 && isDigit(line[at - 1]) && at + 1 < line.size() &&
           (isDigit(line[at + 1]) || line[at + 1] == '-' || line[at + 1] == '+');
}

// A word is a letter (G-code reads either case alike) and the number up to the next blank or
// letter. Comments, in parentheses (an unclosed one to the line's end) or from a semicolon to the
// line's end, hold no words.
LineWords readWords(std::string_view line, int lineNumber) {
    LineWords words;
    std::size_t at = 0;
    while (at < line.size()) {
        const char letter = upperCase(line[at]);
        if (letter == ' ' || letter == '\t') {
            ++at;
            continue;
        }
        if (letter == ';') {
            break;
        }
        if (letter == '(') {
            at = std::min(line.find(')', at), line.size() - 1) + 1;
            continue;
        }
        std::size_t end = at + 1;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '(' &&
               line[end] != ';' && (!isLetter(line[end]) || isExponent(line, end))) {
            ++end;
        }
        std::optional<double>* value = letter == 'X'   ? &words.x
                                       : letter == 'Y' ? &words.y
                                       : letter == 'Z' ? &words.z
                                       : letter == 'I' ? &words.i
                                       : letter == 'J' ? &words.j
                                       : letter == 'R' ? &words.r
                                                       : nullptr;
        if (value != nullptr || letter == 'G') {
            double number = 0;
            try {
                number = support::parseStrictNumber(line.substr(at + 1, end - at - 1));
            } catch (const support::Error&) {
                failLine(lineNumber, "bad word " + std::string(line.substr(at, end - at)));
            }
            if (value != nullptr) {
                *value = number;
            } else if (const auto motion = motionOf(number)) {
                words.motion = motion;
            }
        }
        at = end;
    }
    return words;
}

// The picture scales and centres its moves by sums and differences of coordinates; within this
// bound (far beyond any machine's travel) they all stay finite.
constexpr double kDrawableLimit = 1e300;

bool isDrawable(double value) {
    return std::fabs(value) <= kDrawableLimit;
}

void checkDrawable(const Position& point, int lineNumber) {
    if (!isDrawable(point.x) || !isDrawable(point.y) || !isDrawable(point.z)) {
        failLine(lineNumber, "a coordinate beyond the drawable range of 1e300");
    }
}

// The centre of an arc from `from` to `to`: from the offsets I and J, or from the radius R, on
// the side of the chord that makes the turn short for a positive R and long for a negative one.
Position arcCentre(const Position& from, const Position& to, const LineWords& words,
                   bool counterClockwise, int lineNumber) {
    if (!words.r) {
        return {from.x + words.i.value_or(0), from.y + words.j.value_or(0), 0};
    }
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    const double radius = std::fabs(*words.r);
    if (chord == 0 || radius < chord / 2 * (1 - 1e-6)) {
        failLine(lineNumber,
                 "an arc of radius " + std::to_string(*words.r) + " cannot reach its end point");
    }
    const double rise = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4));
    // Left of the chord for a short counter-clockwise turn; the other side otherwise.
    const double side = (counterClockwise ? 1 : -1) * (*words.r < 0 ? -1 : 1);
    return {(from.x + to.x) / 2 - side * rise * dy / chord,
            (from.y + to.y) / 2 + side * rise * dx / chord, 0};
}

void addArc(std::vector<ToolMove>& moves, const Position& from, const Position& to,
            const Position& centre, bool counterClockwise) {
    const double startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
    const double endAngle = std::atan2(to.y - centre.y, to.x - centre.x);
    const double turn = 2 * std::numbers::pi;
    double sweep = endAngle - startAngle;
    if (counterClockwise) {
        sweep = sweep <= 1e-12 ? sweep + turn : sweep;
    } else {
        sweep = sweep >= -1e-12 ? sweep - turn : sweep;
    }
    const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
    const int pieces =
        std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / turn * kPiecesPerTurn)));
    Position at = from;
    for (int piece = 1; piece <= pieces; ++piece) {
        const double share = static_cast<double>(piece) / pieces;
        const double angle = startAngle + sweep * share;
        const Position next = piece == pieces ? to
                                              : Position{centre.x + radius * std::cos(angle),
                                                         centre.y + radius * std::sin(angle),
                                                         from.z + (to.z - from.z) * share};
        moves.push_back({at, next, next.z < 0, false});
        at = next;
    }
}

} // namespace

std::vector<ToolMove> readToolMoves(std::istream& program) {
    std::vector<ToolMove> moves;
    std::optional<double> x;
    std::optional<double> y;
    double z = 0;
    Motion motion = Motion::Feed;
    std::string line;
    for (int lineNumber = 1; std::getline(program, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const LineWords words = readWords(line, lineNumber);
        motion = words.motion.value_or(motion);
        if (!words.x && !words.y && !words.z) {
            continue;
        }
        const bool known = x && y;
        const Position from{x.value_or(0), y.value_or(0), z};
        x = words.x ? words.x : x;
        y = words.y ? words.y : y;
        z = words.z.value_or(z);
        checkDrawable({x.value_or(0), y.value_or(0), z}, lineNumber);
        if (!known || !x || !y) {
            continue;
        }
        const Position to{*x, *y, z};
        if (motion == Motion::Clockwise || motion == Motion::CounterClockwise) {
            const bool counterClockwise = motion == Motion::CounterClockwise;
            const Position centre = arcCentre(from, to, words, counterClockwise, lineNumber);
            // A radius or offset near the largest numbers puts the centre, or the circle, beyond
            // them: no arc to draw.
            if (!std::isfinite(centre.x) || !std::isfinite(centre.y) ||
                !std::isfinite(std::hypot(from.x - centre.x, from.y - centre.y))) {
                failLine(lineNumber, "an arc whose centre lies beyond every number");
            }
            // The whole circle, not only its ends, must lie where the picture can draw it.
            const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
            checkDrawable({centre.x - radius, centre.y - radius, z}, lineNumber);
            checkDrawable({centre.x + radius, centre.y + radius, z}, lineNumber);
            addArc(moves, from, to, centre, counterClockwise);
        } else {
            const bool rapid = motion == Motion::Rapid;
            moves.push_back({from, to, !rapid && z < 0, rapid});
        }
    }
    return moves;
}

} // namespace gcode_picture
