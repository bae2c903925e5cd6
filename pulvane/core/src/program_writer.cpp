#include "pulvane/program_writer.hpp"

#include "coordinate_words.hpp"
#include "pulvane/layer_depths.hpp"

#include "support/gcode_number.hpp"
#include "support/rounding.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace pulvane {
namespace {

// Copies `blocks` blocks of 16 bytes, which the compiler turns into plain moves; the copy may run
// past the text into room that both sides keep for it. Short texts, all the coordinates of a
// pulley, take two blocks without a loop.
char* copyBlocks(const char* text, std::size_t size, std::size_t blocks, char* at) {
    if (blocks <= 2) {
        std::memcpy(at, text, 16);
        std::memcpy(at + 16, text + 16, 16);
        return at + size;
    }
    for (std::size_t block = 0; block < blocks; ++block) {
        std::memcpy(at + 16 * block, text + 16 * block, 16);
    }
    return at + size;
}

// "N" and the decimal text of a line number in two machine words, the first character in the
// lowest byte, and what raising its last digit by one adds to each word.
struct NumberWords {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::uint64_t lowUnit = 0;
    std::uint64_t highUnit = 0;
    std::size_t size = 0;
};

NumberWords writeNumberWords(std::int64_t value) {
    static_assert(std::endian::native == std::endian::little, "digits are read from the low byte");
    char text[24] = {'N'};
    NumberWords words;
    words.size = static_cast<std::size_t>(std::to_chars(text + 1, text + 16, value).ptr - text);
    std::memcpy(&words.low, text, 8);
    std::memcpy(&words.high, text + 8, 8);
    const std::size_t last = words.size - 1;
    (last < 8 ? words.lowUnit : words.highUnit) = std::uint64_t{1} << (8 * (last % 8));
    return words;
}

// A running line number raised in place, in registers: nine lines in ten cost two additions, the
// tenth a carry.
class LineNumberText {
  public:
    explicit LineNumberText(std::int64_t value) { set(value); }

    char* copyTo(char* at) const {
        std::memcpy(at, &words_.low, 8);
        std::memcpy(at + 8, &words_.high, 8);
        return at + words_.size;
    }

    void raise() {
        ++value_;
        if (++lastDigit_ < 10) {
            words_.low += words_.lowUnit;
            words_.high += words_.highUnit;
            return;
        }
        carry();
    }

  private:
    // The last digit turns from 9 to 0 and the carry runs left; a number that gains a digit, or
    // one not above zero, is written anew.
    void carry() {
        if (value_ > 1) {
            lastDigit_ = 0;
            for (std::size_t at = words_.size - 1; at > 0; --at) {
                // Each word by name, not by reference, so that both can stay in registers.
                const bool done =
                    at < 8 ? raiseDigit(words_.low, at) : raiseDigit(words_.high, at - 8);
                if (done) {
                    return;
                }
            }
        }
        set(value_);
    }

    // Raises the digit in byte `at` of word; a '9' becomes '0' and false asks for the carry.
    static bool raiseDigit(std::uint64_t& word, std::size_t at) {
        const unsigned shift = static_cast<unsigned>(8 * at);
        if (((word >> shift) & 0xff) != '9') {
            word += std::uint64_t{1} << shift;
            return true;
        }
        word -= std::uint64_t{9} << shift;
        return false;
    }

    void set(std::int64_t value) {
        value_ = value;
        words_ = writeNumberWords(value);
        // A number not above zero is written anew each time.
        lastDigit_ = value > 0 ? static_cast<int>(value % 10) : 9;
    }

    std::int64_t value_ = 0;
    int lastDigit_ = 0;
    NumberWords words_;
};

} // namespace

ProgramLines& ProgramLines::start() {
    text_.clear();
    holdsLayerHeight_ = false;
    return *this;
}

ProgramLines& ProgramLines::append(std::string_view text) {
    text_.append(text);
    return *this;
}

ProgramLines& ProgramLines::append(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    return *this;
}

ProgramLines& ProgramLines::appendSingle(float value) {
    char digits[support::gcodeSingleMaxSize + 1];
    return append(std::string_view(digits, support::writeDialectNumber(dialect_, value, digits)));
}

ProgramLines& ProgramLines::appendFeed(std::int32_t value) {
    append(value);
    return dialect_.decimalPoints ? append(".") : *this;
}

ProgramLines& ProgramLines::appendLayerHeight() {
    holdsLayerHeight_ = true;
    return appendSingle(layerHeight_);
}

void ProgramLines::writeOpening(std::string_view programName) {
    for (const support::FrameLine& line : support::composeOpeningLines(dialect_, programName)) {
        if (line.numbered) {
            start().append(line.text).writeShown();
        } else {
            writeUnnumbered(line.text);
        }
    }
}

void ProgramLines::writeClosing() {
    for (const support::FrameLine& line : support::composeClosingLines(dialect_)) {
        if (line.numbered) {
            start().append(line.text).writeShown();
        } else {
            writeUnnumbered(line.text);
        }
    }
}

ProgramWriter::ProgramWriter(std::int32_t firstLineNumber, LineWriter& out,
                             ProgressCallback progress, const support::GcodeDialect& dialect)
    : ProgramLines(dialect), sequence_(support::startLineSequence(dialect, firstLineNumber)),
      out_(out), progress_(std::move(progress)) {}

// Every line number is written by LineNumberText, the one of a feed run raised in place.
std::string_view ProgramWriter::composeLine() {
    if (!dialect().lineNumbers) {
        return std::string_view(text_).substr(text_.empty() ? 0 : 1);
    }
    char number[16];
    line_.assign(number,
                 LineNumberText(support::printLineNumber(dialect(), sequence_)).copyTo(number));
    line_.append(text_);
    return line_;
}

void ProgramWriter::writeShown() {
    const std::string_view line = composeLine();
    out_.writeLine(line);
    report(line);
    advance();
}

void ProgramWriter::writeCounted(std::int32_t interval) {
    const std::string_view line = composeLine();
    out_.writeLine(line);
    if (sequence_ % interval == 0) {
        report(line);
    }
    advance();
}

void ProgramWriter::writeUnnumbered(std::string_view line) {
    out_.writeLine(line);
    report(line);
}

void ProgramWriter::writeLayers(float layerDepth, float fullDepth,
                                const std::function<void()>& cutLayer) {
    forEachLayerHeight(layerDepth, fullDepth, [&](float z) {
        layerHeight_ = z;
        cutLayer();
    });
}

void ProgramWriter::writeFeedRun(const CoordinateWords& words, std::size_t first, std::size_t last,
                                 std::int32_t interval) {
    // Lines go to the writer in batches that end at the next line to report, at the last line
    // number there is, or after this many lines.
    constexpr std::int64_t batchLines = 4096;
    // Room for the block copies to run past the end of the line.
    const std::size_t wordBlocks = (words.longest() + 15) / 16;
    const std::size_t longestLine = 16 + 16 * std::max<std::size_t>(wordBlocks, 2);
    const support::GcodeDialect& form = dialect();
    // Unnumbered lines start at the word, without the blank after the number.
    const std::size_t skip = form.lineNumbers ? 0 : 1;
    // Taken out of the loop: the compiler cannot tell that the lines written do not change them.
    const char* const text = words.text() + skip;
    const std::size_t* const starts = words.starts();
    for (std::size_t i = first; i <= last;) {
        const std::int64_t n = sequence_;
        const std::int64_t printed = support::printLineNumber(form, n);
        const std::int64_t untilReport = (interval - n % interval) % interval + 1;
        const std::int64_t untilLimit =
            form.lineNumbers ? form.largestLineNumber - printed + 1 : batchLines;
        const std::int64_t count = std::min(
            {static_cast<std::int64_t>(last - i + 1), batchLines, untilReport, untilLimit});
        char* const begin = out_.lineSpace(static_cast<std::size_t>(count) * longestLine);
        char* at = begin;
        char* lineStart = begin;
        if (form.lineNumbers) {
            LineNumberText number(printed);
            for (std::int64_t k = 0; k < count; ++k, ++i) {
                lineStart = at;
                at = number.copyTo(at);
                at = copyBlocks(text + starts[i], starts[i + 1] - starts[i], wordBlocks, at);
                number.raise();
            }
        } else {
            for (std::int64_t k = 0; k < count; ++k, ++i) {
                lineStart = at;
                at = copyBlocks(text + starts[i], starts[i + 1] - starts[i] - 1, wordBlocks, at);
            }
        }
        out_.commitLines(static_cast<std::size_t>(at - begin));
        sequence_ = n + count - 1;
        if (count == untilReport) {
            report(std::string_view(lineStart, static_cast<std::size_t>(at - 2 - lineStart)));
        }
        advance();
    }
}

void ProgramWriter::report(std::string_view line) {
    if (progress_ && progress_(line) == Progress::Stop) {
        throw WritingStopped();
    }
}

// Numbers that do not start again end at the dialect's largest, 2147483647 where nothing less
// binds: the next is an overflow.
void ProgramWriter::advance() {
    const support::GcodeDialect& form = dialect();
    if (form.lineNumbers && !form.restartNumbers && sequence_ >= form.largestLineNumber) {
        support::checkedAdd32(std::numeric_limits<std::int32_t>::max(), 1);
    }
    ++sequence_;
}

} // namespace pulvane
