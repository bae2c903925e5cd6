#include "support/gcode_dialect.hpp"

#include "support/gcode_number.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace support {
namespace {

// Stated before the first move: millimetres, absolute coordinates, the X/Y plane, no cutter
// radius or length offset, no canned cycle, feed per minute. Every control here knows each word.
constexpr std::string_view statedModes = " G21 G90 G17 G40 G49 G80 G94";

// An arc's radii at its two ends may differ by 0.005 mm, or beyond that by 0.1 % of the radius
// (GRBL 1.1, error 33 "invalid target"); the other controls are held to the same.
constexpr double arcToleranceMm = 0.005;
constexpr double arcToleranceShare = 0.001;

// The words of RS274/NGC as LinuxCNC reads them (LinuxCNC G-code quick reference); the original
// programs are read by the same interpreter in our tests.
constexpr std::string_view ngcLetters = "ABCDFGHIJKLMNPQRSTUVWXYZ";
constexpr std::string_view ngcGCodes =
    "0 1 2 3 4 5 5.1 5.2 5.3 7 8 10 17 17.1 18 18.1 19 19.1 20 21 28 28.1 30 30.1 33 33.1 38.2 "
    "38.3 38.4 38.5 40 41 41.1 42 42.1 43 43.1 43.2 49 52 53 54 55 56 57 58 59 59.1 59.2 59.3 61 "
    "61.1 64 70 71 72 73 74 76 80 81 82 83 84 85 86 87 88 89 90 90.1 91 91.1 92 92.1 92.2 92.3 93 "
    "94 95 96 97 98 99";
constexpr std::string_view ngcMCodes =
    "0 1 2 3 4 5 6 7 8 9 30 48 49 50 51 52 53 60 61 62 63 64 65 66 67 68 70 71 72 73";

constexpr std::array<GcodeDialect, 5> dialects{{
    {
        .name = "classic",
        .extension = "nc",
        .original = true,
        .firstLineNumber = 0,
        .arcTolerance = arcToleranceMm,
        .arcToleranceRatio = arcToleranceShare,
        .letters = ngcLetters,
        .gCodes = ngcGCodes,
        .mCodes = ngcMCodes,
    },
    {
        // GRBL 1.1 (its wiki: "G-code commands supported", error codes 20 to 38): no line
        // numbers, since it reads them only up to 9,999,999 (error 27); 80 characters a line
        // (its line buffer, error 11); no tool change; G28/G30 go to positions it stores.
        .name = "grbl",
        .fileType = "GRBL (*.nc)",
        .extension = "nc",
        .lineNumbers = false,
        .lowestLineNumber = 1,
        .largestLineNumber = 9'999'999,
        .preamble = statedModes,
        .programEnd = "M30",
        .lineLimit = 80,
        .feedBeforeCut = true,
        .toolChange = false,
        .referenceReturn = false,
        .arcTolerance = arcToleranceMm,
        .arcToleranceRatio = arcToleranceShare,
        .letters = "FGIJKLMNPRSTXYZ",
        .gCodes = "0 1 2 3 4 10 17 18 19 20 21 28 28.1 30 30.1 38.2 38.3 38.4 38.5 40 43.1 49 53 "
                  "54 55 56 57 58 59 61 80 90 91 91.1 92 92.1 93 94",
        .mCodes = "0 1 2 3 4 5 7 8 9 30 56",
    },
    {
        // LinuxCNC: its graphical front ends want M2/M30 or "%" at the end; line numbers beyond
        // our 32-bit numbering are not written.
        .name = "linuxcnc",
        .fileType = "LinuxCNC (*.ngc)",
        .extension = "ngc",
        .percentFrame = true,
        .preamble = statedModes,
        .programEnd = "M2",
        .feedBeforeCut = true,
        .arcTolerance = arcToleranceMm,
        .arcToleranceRatio = arcToleranceShare,
        .letters = ngcLetters,
        .gCodes = ngcGCodes,
        .mCodes = ngcMCodes,
    },
    {
        // Mach3 (its G-code reference, "Using Mach3Mill"): reads I/J as incremental or absolute
        // by a setting, so a program with them must state G91.1; ours use R.
        .name = "mach3",
        .fileType = "Mach3 (*.tap)",
        .extension = "tap",
        .lineNumbers = false,
        .preamble = statedModes,
        .programEnd = "M30",
        .feedBeforeCut = true,
        .centreModeSetting = true,
        .arcTolerance = arcToleranceMm,
        .arcToleranceRatio = arcToleranceShare,
        .letters = "ABCDFGHIJKLMNOPQRSTUVWXYZ",
        .gCodes = "0 1 2 3 4 10 12 13 15 16 17 18 19 20 21 28 28.1 30 31 40 41 42 43 44 49 50 51 "
                  "52 53 54 55 56 57 58 59 61 64 68 69 70 71 73 80 81 82 83 84 85 86 88 89 90 "
                  "90.1 91 91.1 92 92.1 93 94 95 98 99",
        .mCodes = "0 1 2 3 4 5 6 7 8 9 30 47 48 49 98 99",
    },
    {
        // Fanuc-style controls (Fanuc Series 0i operator's manual): X10 without a point is
        // 0.010 mm at the least input increment, line numbers N1 to N99999, the program framed
        // by "%" and numbered by an O word.
        .name = "fanuc",
        .fileType = "Fanuc (*.nc)",
        .extension = "nc",
        .lowestLineNumber = 1,
        .largestLineNumber = 99'999,
        .restartNumbers = true,
        .decimalPoints = true,
        .percentFrame = true,
        .programNumber = "O1000",
        .preamble = statedModes,
        .programEnd = "M30",
        .feedBeforeCut = true,
        .arcTolerance = arcToleranceMm,
        .arcToleranceRatio = arcToleranceShare,
        .letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        .gCodes = "0 1 2 3 4 9 10 11 15 16 17 18 19 20 21 22 23 27 28 29 30 31 33 40 41 42 43 44 "
                  "49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 73 74 76 80 81 "
                  "82 83 84 85 86 87 88 89 90 91 92 94 95 96 97 98 99",
        .mCodes = "0 1 2 3 4 5 6 7 8 9 19 29 30 98 99",
    },
}};

std::size_t countDigits(std::uint64_t value) {
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) {
        ++digits;
    }
    return digits;
}

// The characters of every whole number from 1 to n.
std::uint64_t sumDigitsUpTo(std::int64_t n) {
    std::uint64_t total = 0;
    for (std::int64_t low = 1, digits = 1; low <= n; low *= 10, ++digits) {
        const std::int64_t high = n / 10 < low ? n : low * 10 - 1;
        total += static_cast<std::uint64_t>(high - low + 1) * static_cast<std::uint64_t>(digits);
    }
    return total;
}

// The characters of every number from first to last, signs included.
std::uint64_t sumNumberTexts(std::int64_t first, std::int64_t last) {
    if (last < first) {
        return 0;
    }
    std::uint64_t total = 0;
    if (first < 0) {
        // -m has the digits of m and its sign.
        const std::int64_t nearest = std::min<std::int64_t>(last, -1);
        total += sumDigitsUpTo(-first) - sumDigitsUpTo(-nearest - 1) +
                 static_cast<std::uint64_t>(nearest - first + 1);
        first = nearest + 1;
    }
    if (first <= 0 && last >= 0) {
        total += 1;
        first = 1;
    }
    return last < first ? total : total + sumDigitsUpTo(last) - sumDigitsUpTo(first - 1);
}

std::size_t measureNumberText(std::int64_t value) {
    return value < 0 ? 1 + countDigits(static_cast<std::uint64_t>(-(value + 1)) + 1)
                     : countDigits(static_cast<std::uint64_t>(value));
}

} // namespace

std::span<const GcodeDialect> gcodeDialects() {
    return dialects;
}

const GcodeDialect& classicDialect() {
    return dialects.front();
}

const GcodeDialect* findGcodeDialect(std::string_view name) {
    const auto found = std::ranges::find(dialects, name, &GcodeDialect::name);
    return found == dialects.end() ? nullptr : &*found;
}

std::string listGcodeDialectNames() {
    std::string names;
    for (std::size_t i = 0; i < dialects.size(); ++i) {
        names += i == 0 ? "" : i + 1 == dialects.size() ? " or " : ", ";
        names += dialects[i].name;
    }
    return names;
}

GcodeDialect withoutLineNumbers(const GcodeDialect& dialect) {
    GcodeDialect unnumbered = dialect;
    unnumbered.lineNumbers = false;
    return unnumbered;
}

std::int64_t printLineNumber(const GcodeDialect& dialect, std::int64_t sequence) {
    if (!dialect.restartNumbers || sequence <= dialect.largestLineNumber) {
        return sequence;
    }
    return (sequence - 1) % dialect.largestLineNumber + 1;
}

std::int64_t startLineSequence(const GcodeDialect& dialect, std::int64_t own) {
    return dialect.firstLineNumber == 0 ? own : dialect.firstLineNumber;
}

std::uint64_t measureLineNumbers(const GcodeDialect& dialect, std::int64_t sequence,
                                 std::uint64_t count) {
    if (!dialect.lineNumbers || count == 0) {
        return 0;
    }
    if (!dialect.restartNumbers) {
        return count + sumNumberTexts(sequence, sequence + static_cast<std::int64_t>(count) - 1);
    }
    // Numbers that start again at N1: the rest of the first round, whole rounds, the last part.
    const std::int64_t largest = dialect.largestLineNumber;
    const std::int64_t first = printLineNumber(dialect, sequence);
    const std::int64_t firstRound = std::min(static_cast<std::int64_t>(count), largest - first + 1);
    const std::int64_t left = static_cast<std::int64_t>(count) - firstRound;
    return count + sumNumberTexts(first, first + firstRound - 1) +
           static_cast<std::uint64_t>(left / largest) * sumDigitsUpTo(largest) +
           sumDigitsUpTo(left % largest);
}

std::size_t measureLongestLineNumber(const GcodeDialect& dialect, std::int64_t sequence,
                                     std::uint64_t count) {
    if (!dialect.lineNumbers || count == 0) {
        return 0;
    }
    const std::int64_t first = printLineNumber(dialect, sequence);
    const std::int64_t last = first + static_cast<std::int64_t>(count) - 1;
    if (dialect.restartNumbers && last > dialect.largestLineNumber) {
        return 1 + measureNumberText(dialect.largestLineNumber);
    }
    return 1 + std::max(measureNumberText(first), measureNumberText(last));
}

std::size_t writeDialectNumber(const GcodeDialect& dialect, float value, char* out) {
    std::size_t size = writeGcodeSingle(value, out);
    if (dialect.decimalPoints && std::memchr(out, '.', size) == nullptr) {
        out[size++] = '.';
    }
    return size;
}

std::string formatDialectNumber(const GcodeDialect& dialect, float value) {
    char text[gcodeSingleMaxSize + 1];
    return std::string(text, writeDialectNumber(dialect, value, text));
}

std::string formatDialectNumber(const GcodeDialect& dialect, std::int32_t value) {
    std::string text = std::to_string(value);
    if (dialect.decimalPoints) {
        text += '.';
    }
    return text;
}

std::vector<FrameLine> composeOpeningLines(const GcodeDialect& dialect,
                                           std::string_view programName) {
    std::vector<FrameLine> lines;
    if (dialect.percentFrame) {
        lines.push_back({"%", false});
    }
    if (!dialect.programNumber.empty()) {
        std::string comment = composeCommentText(programName);
        std::string line = std::string(dialect.programNumber) + " (";
        if (dialect.lineLimit != 0) {
            comment.resize(std::min(comment.size(), dialect.lineLimit - line.size() - 1));
        }
        lines.push_back({line + comment + ")", false});
    }
    if (!dialect.preamble.empty()) {
        lines.push_back({std::string(dialect.preamble), true});
    }
    return lines;
}

std::vector<FrameLine> composeClosingLines(const GcodeDialect& dialect) {
    std::vector<FrameLine> lines;
    if (!dialect.programEnd.empty()) {
        lines.push_back({" M5", true});
        lines.push_back({" " + std::string(dialect.programEnd), true});
    }
    if (dialect.percentFrame) {
        lines.push_back({"%", false});
    }
    return lines;
}

std::string composeCommentText(std::string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80 && c < 0xC0) {
            continue; // the rest of a character already replaced
        }
        const bool plain = c >= 0x20 && c < 0x7F && c != '(' && c != ')' && c != '%' && c != ';';
        text += plain ? static_cast<char>(c) : '_';
    }
    return text;
}

} // namespace support
