#include "gcode_line.hpp"

#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace pulvane {
namespace {

// The decimal text of a running line number, raised in place: a long run of lines then costs no
// conversion per line.
class LineNumberText {
  public:
    explicit LineNumberText(std::int64_t value) { set(value); }

    char* copyTo(char* at) const {
        std::memcpy(at, begin_, static_cast<std::size_t>(end() - begin_));
        return at + (end() - begin_);
    }

    void raise() {
        ++value_;
        if (value_ <= 0) {
            set(value_);
            return;
        }
        for (char* digit = end() - 1;; --digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
            if (digit == begin_) {
                *--begin_ = '1';
                return;
            }
        }
    }

  private:
    void set(std::int64_t value) {
        value_ = value;
        char text[24];
        const auto result = std::to_chars(text, text + sizeof text, value);
        const std::size_t size = static_cast<std::size_t>(result.ptr - text);
        begin_ = end() - size;
        std::memcpy(begin_, text, size);
    }
    char* end() { return digits_ + sizeof digits_; }
    const char* end() const { return digits_ + sizeof digits_; }

    char digits_[24];
    char* begin_ = digits_;
    std::int64_t value_ = 0;
};

char* copyText(std::string_view text, char* at) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

} // namespace

GcodeLine::GcodeLine(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress)
    : lineNumber_(lineNumber), out_(out), progress_(progress) {}

GcodeLine& GcodeLine::start() {
    text_.assign(1, 'N');
    return append(lineNumber_);
}

GcodeLine& GcodeLine::append(std::string_view text) {
    text_.append(text);
    return *this;
}

GcodeLine& GcodeLine::append(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    return *this;
}

GcodeLine& GcodeLine::appendSingle(float value) {
    char digits[support::gcodeSingleMaxSize];
    return append(std::string_view(digits, support::writeGcodeSingle(value, digits)));
}

void GcodeLine::writeShown() {
    out_.writeLine(text_);
    report(text_);
    advance();
}

void GcodeLine::writeCounted(std::int32_t interval) {
    out_.writeLine(text_);
    if (lineNumber_ % interval == 0) {
        report(text_);
    }
    advance();
}

void GcodeLine::writeCountedRun(std::string_view command, const CoordinateWords& words,
                                std::size_t first, std::size_t last, std::int32_t interval) {
    // Lines go to the writer in batches that end at the next line to report, at the last line
    // number there is, or after this many lines.
    constexpr std::int64_t batchLines = 4096;
    const std::size_t longestLine = 1 + 11 + command.size() + words.longest() + 2;
    LineNumberText number(lineNumber_);
    for (std::size_t i = first; i <= last;) {
        const std::int64_t n = lineNumber_;
        const std::int64_t untilReport = (interval - n % interval) % interval + 1;
        const std::int64_t untilLimit =
            std::int64_t{std::numeric_limits<std::int32_t>::max()} - n + 1;
        const std::int64_t count = std::min(
            {static_cast<std::int64_t>(last - i + 1), batchLines, untilReport, untilLimit});
        char* const begin = out_.lineSpace(static_cast<std::size_t>(count) * longestLine);
        char* at = begin;
        char* lineStart = begin;
        for (std::int64_t k = 0; k < count; ++k, ++i) {
            lineStart = at;
            *at++ = 'N';
            at = number.copyTo(at);
            at = copyText(command, at);
            at = copyText(words[i], at);
            *at++ = '\r';
            *at++ = '\n';
            number.raise();
        }
        out_.commitLines(static_cast<std::size_t>(at - begin));
        lineNumber_ = static_cast<std::int32_t>(n + count - 1);
        if (count == untilReport) {
            report(std::string_view(lineStart, static_cast<std::size_t>(at - 2 - lineStart)));
        }
        advance();
    }
}

void GcodeLine::report(std::string_view line) {
    if (progress_ && progress_(line) == Progress::Stop) {
        throw WritingStopped();
    }
}

void GcodeLine::advance() {
    lineNumber_ = support::checkedAdd32(lineNumber_, 1);
}

} // namespace pulvane
