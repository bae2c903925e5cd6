#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// What one family of machine controllers wants of a program, as one row: the program writers of
// both tools apply it, pulvane's counter measures what they will write with it, and gcode-check
// holds programs against it. A dialect changes the form of a program, never its motion.
struct GcodeDialect {
    std::string_view name{};      // as --dialect and layout files name it
    std::string_view fileType{};  // the save dialog's type; empty for the original *.nc type
    std::string_view extension{}; // without the point
    // The programs as they have always been written, every quirk kept (classic only).
    bool original = false;

    // Line numbers: whether lines carry them, the first (0: the program's own first number) and
    // the largest; past it a program fails with an overflow, or starts again at N1.
    bool lineNumbers = true;
    std::int64_t firstLineNumber = 1;
    std::int64_t lowestLineNumber = 0; // the smallest the control reads
    std::int64_t largestLineNumber = 2147483647;
    bool restartNumbers = false;

    // Every coordinate and feed written with a decimal point ("X10." rather than "X10").
    bool decimalPoints = false;
    // "%" as the first and the last line; a program number after the first, with the program's
    // name as its comment.
    bool percentFrame = false;
    std::string_view programNumber{};
    // The modal state stated before the first move, and the last word after the spindle stop.
    std::string_view preamble{};
    std::string_view programEnd{};
    // The longest line the control takes, line end not counted; 0: no limit known.
    std::size_t lineLimit = 0;

    // What else the control refuses or runs dangerously (gcode-check).
    bool feedBeforeCut = false;     // a cutting move before any feed stops the program
    bool toolChange = true;         // M6 is a tool change the control performs
    bool referenceReturn = true;    // G28 and G30 go to a reference the control keeps
    bool centreModeSetting = false; // arc centres I/J are incremental or absolute by a setting
    double arcTolerance = 0;        // mm by which an arc's radii may differ at its two ends
    double arcToleranceRatio = 0;   // ... and as a share of the radius, where both must be passed
    std::string_view letters{};     // the words' letters it knows
    std::string_view gCodes{};      // the G and M codes it knows, blank-separated
    std::string_view mCodes{};
};

// Every dialect, classic first.
std::span<const GcodeDialect> gcodeDialects();
const GcodeDialect& classicDialect();
// The dialect of that name, or null.
const GcodeDialect* findGcodeDialect(std::string_view name);
// "classic, grbl, linuxcnc, mach3 or fanuc".
std::string listGcodeDialectNames();
// The same dialect with lines unnumbered (--line-numbers off).
GcodeDialect withoutLineNumbers(const GcodeDialect& dialect);

// The number written on the line in place `sequence` of a program's numbering: the sequence runs
// on from the first number without end, the dialect may start again at N1 past its largest.
std::int64_t printLineNumber(const GcodeDialect& dialect, std::int64_t sequence);
// The sequence of the first numbered line of a program whose own numbering starts at `own`.
std::int64_t startLineSequence(const GcodeDialect& dialect, std::int64_t own);
// The bytes of the line numbers ("N" and the digits) of `count` lines from `sequence` on; 0 for
// unnumbered lines.
std::uint64_t measureLineNumbers(const GcodeDialect& dialect, std::int64_t sequence,
                                 std::uint64_t count);
// The longest of those line numbers' texts.
std::size_t measureLongestLineNumber(const GcodeDialect& dialect, std::int64_t sequence,
                                     std::uint64_t count);

// A coordinate, height or feed in the dialect's form: the G-code number, with a decimal point
// where the dialect wants one. Writes at most gcodeSingleMaxSize + 1 characters.
std::size_t writeDialectNumber(const GcodeDialect& dialect, float value, char* out);
std::string formatDialectNumber(const GcodeDialect& dialect, float value);
std::string formatDialectNumber(const GcodeDialect& dialect, std::int32_t value);

// One line that a dialect adds before or after a program's own lines: numbered lines are words
// after their number, each after a blank (" M5"), the others are written as they are ("%").
struct FrameLine {
    std::string text;
    bool numbered = false;
};
// The lines before the first of the program, `programName` (UTF-8) becoming the program number's
// comment.
std::vector<FrameLine> composeOpeningLines(const GcodeDialect& dialect,
                                           std::string_view programName);
// The spindle stop, the program end and the closing "%", as the dialect has them.
std::vector<FrameLine> composeClosingLines(const GcodeDialect& dialect);
// A name as a comment's text: characters that would end the comment or the program, or that
// controls may not read (anything but printable ASCII), become "_".
std::string composeCommentText(std::string_view name);

} // namespace support
