#include "coordinate_words.hpp"

#include "support/gcode_number.hpp"

#include <algorithm>

namespace pulvane {

CoordinateWords::CoordinateWords(std::span<const PathPoint> contour,
                                 const support::GcodeDialect& dialect) {
    starts_.reserve(contour.size() + 1);
    // Contour points are whole hundredths well below 100000: seven digits, a sign and a point at
    // most, so the text is made in place without the copies of a growing string.
    constexpr std::size_t likelyLongestNumber = 9;
    text_.reserve(contour.size() * (feedCommand.size() + 6 + 2 * likelyLongestNumber) + 32);
    for (const PathPoint& p : contour) {
        const std::size_t start = text_.size();
        starts_.push_back(start);
        char number[support::gcodeSingleMaxSize + 1];
        text_.append(feedCommand)
            .append(" X")
            .append(number, support::writeDialectNumber(dialect, p.x, number));
        text_.append(" Y")
            .append(number, support::writeDialectNumber(dialect, p.y, number))
            .append("\r\n");
        longest_ = std::max(longest_, text_.size() - start);
    }
    starts_.push_back(text_.size());
    // Room for copies in two or more 16-byte blocks to run past the last line ending.
    text_.append(32, '\0');
}

} // namespace pulvane
