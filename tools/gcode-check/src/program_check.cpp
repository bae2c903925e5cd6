#include "program_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace gcode_check {
namespace {

// One word of a line: its letter (upper case), its number and the number's text as written.
struct Word {
    char letter = 0;
    double value = 0;
    std::string_view text;
};

struct LineWords {
    std::vector<Word> words;
    std::vector<std::string> problems; // text that is no word
};

// Letters whose numbers are lengths (or angles), which a control without a decimal point may read
// in its least input increment.
constexpr std::string_view scaledLetters = "XYZIJKRABCUVW";

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of the number at the start of text: a sign, digits, a point and digits, at least one
// digit; 0 when there is none.
std::size_t measureNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t digits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            ++digits;
        }
    }
    return digits == 0 ? 0 : at;
}

double readNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

LineWords readWords(std::string_view line) {
    LineWords read;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == ';') {
            break; // a comment to the end of the line
        } else if (c == '(') {
            const std::size_t close = line.find(')', at);
            if (close == std::string_view::npos) {
                read.problems.push_back("a comment that is not closed");
                break;
            }
            at = close + 1;
        } else if (isLetter(c)) {
            const std::size_t size = measureNumber(line.substr(at + 1));
            if (size == 0) {
                read.problems.push_back(std::string("the letter ") + c + " without a number");
                ++at;
                continue;
            }
            const std::string_view text = line.substr(at + 1, size);
            read.words.push_back({upper(c), readNumber(text), text});
            at += 1 + size;
        } else {
            read.problems.push_back(std::string("unreadable text \"") + c + "\"");
            ++at;
        }
    }
    return read;
}

std::vector<double> readCodes(std::string_view list) {
    std::vector<double> codes;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(' ', at), list.size());
        codes.push_back(readNumber(list.substr(at, end - at)));
        at = end + 1;
    }
    return codes;
}

bool isCode(double value, double code) {
    return std::fabs(value - code) < 1e-6;
}

std::string describeWord(const Word& word) {
    return word.letter + std::string(word.text);
}

struct Point {
    double x = 0;
    double y = 0;
};

class ProgramChecker {
  public:
    explicit ProgramChecker(const support::GcodeDialect& dialect)
        : dialect_(dialect), gCodes_(readCodes(dialect.gCodes)),
          mCodes_(readCodes(dialect.mCodes)) {}

    void checkLine(std::size_t number, std::string_view line) {
        line_ = number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (dialect_.lineLimit != 0 && line.size() > dialect_.lineLimit) {
            report("a line of " + std::to_string(line.size()) + " characters, longer than the " +
                   std::to_string(dialect_.lineLimit) + " the control takes");
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return;
        }
        const std::string_view content =
            line.substr(first, line.find_last_not_of(" \t") + 1 - first);
        if (!firstContent_) {
            firstContent_ = {number, std::string(content)};
        }
        lastContent_ = {number, std::string(content)};
        if (content == "%") {
            return;
        }
        const LineWords read = readWords(content);
        for (const std::string& problem : read.problems) {
            report(problem);
        }
        checkWords(read.words);
    }

    std::vector<Finding> finish(std::size_t lines) {
        if (!dialect_.programEnd.empty() && !ended_) {
            line_ = std::max<std::size_t>(lines, 1);
            report("no program end (M2 or M30)");
        }
        if (dialect_.percentFrame) {
            if (!firstContent_ || firstContent_->second != "%") {
                line_ = firstContent_ ? firstContent_->first : 1;
                report("no \"%\" before the program");
            }
            if (!lastContent_ || lastContent_->second != "%" ||
                lastContent_->first == firstContent_->first) {
                line_ = std::max<std::size_t>(lines, 1);
                report("no \"%\" after the program");
            }
        }
        return std::move(findings_);
    }

  private:
    void report(std::string rule) { findings_.push_back({line_, std::move(rule)}); }

    void checkWords(const std::vector<Word>& words) {
        std::optional<double> x, y, z, i, j, r;
        bool feedHere = false;
        for (const Word& word : words) {
            if (dialect_.letters.find(word.letter) == std::string_view::npos) {
                report("a word the control does not know: " + describeWord(word));
                continue;
            }
            if (dialect_.decimalPoints && scaledLetters.find(word.letter) != std::string::npos &&
                word.text.find('.') == std::string_view::npos) {
                report(describeWord(word) +
                       " without a decimal point, read in the control's least input increment");
            }
            switch (word.letter) {
            case 'N':
                checkLineNumber(word);
                break;
            case 'G':
                readGCode(word);
                break;
            case 'M':
                readMCode(word);
                break;
            case 'F':
                feedHere = word.value > 0;
                break;
            case 'X':
                x = word.value;
                break;
            case 'Y':
                y = word.value;
                break;
            case 'Z':
                z = word.value;
                break;
            case 'I':
                i = word.value;
                break;
            case 'J':
                j = word.value;
                break;
            case 'R':
                r = word.value;
                break;
            default:
                break;
            }
        }
        fed_ = fed_ || feedHere;
        const bool moves = x || y || z;
        const bool cutting = motion_ == 1 || motion_ == 2 || motion_ == 3;
        if (moves && cutting && dialect_.feedBeforeCut && !fed_ && !toldFeed_) {
            report("G" + std::to_string(*motion_) + " cutting move before any feed");
            toldFeed_ = true;
        }
        // The arc starts where both X and Y were last named; a move from an unknown place is
        // not held against its arc.
        const bool fromKnown = x_ && y_;
        const Point from{x_.value_or(0), y_.value_or(0)};
        x_ = moveAxis(x_, x);
        y_ = moveAxis(y_, y);
        if ((motion_ == 2 || motion_ == 3) && (x || y) && fromKnown && x_ && y_) {
            checkArc(from, {*x_, *y_}, i, j, r);
        }
    }

    std::optional<double> moveAxis(std::optional<double> at, std::optional<double> word) const {
        if (!word) {
            return at;
        }
        if (!incremental_) {
            return word;
        }
        return at ? std::optional<double>(*at + *word) : std::nullopt;
    }

    void checkLineNumber(const Word& word) {
        const bool whole = word.value == std::floor(word.value);
        if (!whole || word.value < static_cast<double>(dialect_.lowestLineNumber) ||
            word.value > static_cast<double>(dialect_.largestLineNumber)) {
            report("line number " + describeWord(word) + " outside " +
                   std::to_string(dialect_.lowestLineNumber) + " to " +
                   std::to_string(dialect_.largestLineNumber));
        }
    }

    void readGCode(const Word& word) {
        const double g = word.value;
        if (!dialect_.referenceReturn &&
            (isCode(g, 28) || isCode(g, 30) || isCode(g, 28.1) || isCode(g, 30.1))) {
            report("reference return " + describeWord(word) +
                   ": the control goes to a position it stores, not a home it keeps");
            return;
        }
        if (std::ranges::none_of(gCodes_, [&](double code) { return isCode(g, code); })) {
            report("a G code the control does not know: " + describeWord(word));
            return;
        }
        for (int m = 0; m <= 3; ++m) {
            if (isCode(g, m)) {
                motion_ = m;
            }
        }
        if (isCode(g, 80)) {
            motion_.reset();
        }
        incremental_ = isCode(g, 91) || (incremental_ && !isCode(g, 90));
        if (isCode(g, 90.1) || isCode(g, 91.1)) {
            centreStated_ = true;
            centreAbsolute_ = isCode(g, 90.1);
        }
    }

    void readMCode(const Word& word) {
        const double m = word.value;
        if (!dialect_.toolChange && isCode(m, 6)) {
            report("tool change " + describeWord(word) + ": the control has no tool changer");
            return;
        }
        if (std::ranges::none_of(mCodes_, [&](double code) { return isCode(m, code); })) {
            report("an M code the control does not know: " + describeWord(word));
            return;
        }
        ended_ = ended_ || isCode(m, 2) || isCode(m, 30);
    }

    void checkArc(const Point& from, const Point& to, std::optional<double> i,
                  std::optional<double> j, std::optional<double> r) {
        const double chord = std::hypot(to.x - from.x, to.y - from.y);
        if (r) {
            if (chord == 0) {
                report("an arc by R whose end is its start");
            } else if (chord / 2 > std::fabs(*r) * (1 + 1e-12)) {
                report("an arc of radius " + std::to_string(std::fabs(*r)) +
                       " that cannot reach its end point " + std::to_string(chord / 2) +
                       " away from the chord's middle");
            }
            return;
        }
        if (!i && !j) {
            report("an arc without R, I or J");
            return;
        }
        if (dialect_.centreModeSetting && !centreStated_) {
            report("an arc by I/J before G91.1 or G90.1: the control reads them incremental or "
                   "absolute by a setting");
        }
        const Point centre = centreAbsolute_
                                 ? Point{i.value_or(0), j.value_or(0)}
                                 : Point{from.x + i.value_or(0), from.y + j.value_or(0)};
        const double start = std::hypot(from.x - centre.x, from.y - centre.y);
        const double end = std::hypot(to.x - centre.x, to.y - centre.y);
        const double difference = std::fabs(start - end);
        if (difference > dialect_.arcTolerance &&
            difference > dialect_.arcToleranceRatio * std::max(start, end)) {
            report("an arc whose radius at its start (" + std::to_string(start) +
                   ") and at its end (" + std::to_string(end) + ") differ beyond the control's " +
                   "tolerance");
        }
    }

    const support::GcodeDialect& dialect_;
    std::vector<double> gCodes_;
    std::vector<double> mCodes_;
    std::vector<Finding> findings_;
    std::size_t line_ = 0;
    std::optional<std::pair<std::size_t, std::string>> firstContent_;
    std::optional<std::pair<std::size_t, std::string>> lastContent_;
    std::optional<int> motion_;
    bool fed_ = false;
    bool toldFeed_ = false;
    bool ended_ = false;
    bool incremental_ = false;
    bool centreStated_ = false;
    bool centreAbsolute_ = false;
    std::optional<double> x_;
    std::optional<double> y_;
};

} // namespace

std::vector<Finding> checkProgram(std::istream& program, const support::GcodeDialect& dialect) {
    ProgramChecker checker(dialect);
    std::size_t number = 0;
    for (std::string line; std::getline(program, line);) {
        checker.checkLine(++number, line);
    }
    return checker.finish(number);
}

} // namespace gcode_check
