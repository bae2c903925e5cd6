/*
 * Pulls the stroke centre lines out of one character's JSON text. readMedians finds the first
 * "medians" key by text search, checks for its colon, then hands everything after the colon to
 * MedianScanner. The scanner is a small recursive reader for an array of strokes, each an array of
 * [x, y] pairs. It keeps one position in the text, skips whitespace before each token and stops
 * after the closing bracket, so whatever follows the array is not read.
 */
#include "fontgen/stroke_data.hpp"

#include "support/error.hpp"

#include <cctype>
#include <charconv>
#include <string>

namespace fontgen {
namespace {

// Reads the nested number arrays of the medians member; the rest of the record (outlines,
// radical strokes) is never looked at, so a plain scanner is enough.
class MedianScanner {
  public:
    explicit MedianScanner(std::string_view text) : text_(text) {}

    // An empty outer array gives no strokes; otherwise comma-separated strokes are read up to the
    // closing bracket.
    std::vector<DataStroke> readStrokes() {
        std::vector<DataStroke> strokes;
        expect('[');
        if (!consumeIf(']')) {
            do {
                strokes.push_back(readStroke());
            } while (consumeIf(','));
            expect(']');
        }
        return strokes;
    }

  private:
    // A stroke needs at least one point: an empty inner array fails at the second '['.
    DataStroke readStroke() {
        DataStroke stroke;
        expect('[');
        do {
            expect('[');
            DataPoint point;
            point.x = readNumber();
            expect(',');
            point.y = readNumber();
            expect(']');
            stroke.push_back(point);
        } while (consumeIf(','));
        expect(']');
        return stroke;
    }

    double readNumber() {
        // from_chars does not skip whitespace, so blanks are skipped first; it also refuses a
        // leading '+'.
        skipBlanks();
        double value = 0;
        const char* begin = text_.data() + position_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        if (error != std::errc()) {
            fail("a number");
        }
        position_ += static_cast<std::size_t>(end - begin);
        return value;
    }

    void skipBlanks() {
        while (position_ < text_.size() &&
               std::isspace(static_cast<unsigned char>(text_[position_])) != 0) {
            ++position_;
        }
    }

    bool consumeIf(char wanted) {
        skipBlanks();
        if (position_ < text_.size() && text_[position_] == wanted) {
            ++position_;
            return true;
        }
        return false;
    }

    void expect(char wanted) {
        if (!consumeIf(wanted)) {
            fail(std::string("'") + wanted + "'");
        }
    }

    // The offset counts from just after the colon of the medians member, not from the start of the
    // file.
    [[noreturn]] void fail(const std::string& what) const {
        throw support::Error(support::ErrorKind::InvalidArgument, "medians: expected " + what +
                                                                      " at offset " +
                                                                      std::to_string(position_));
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

std::vector<DataStroke> readMedians(std::string_view json) {
    constexpr std::string_view kKey = "\"medians\"";
    const std::size_t key = json.find(kKey);
    if (key == std::string_view::npos) {
        throw support::Error(support::ErrorKind::InvalidArgument, "medians: member missing");
    }
    // Only whitespace may sit between the key and its colon, so a match on "medians" used as a
    // string value fails here.
    std::size_t colon = key + kKey.size();
    while (colon < json.size() && std::isspace(static_cast<unsigned char>(json[colon])) != 0) {
        ++colon;
    }
    if (colon >= json.size() || json[colon] != ':') {
        throw support::Error(support::ErrorKind::InvalidArgument, "medians: expected ':'");
    }
    return MedianScanner(json.substr(colon + 1)).readStrokes();
}

} // namespace fontgen
