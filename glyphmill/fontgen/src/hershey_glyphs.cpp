#include "fontgen/hershey_glyphs.hpp"

#include "fontgen/glyph_fitting.hpp"

#include "support/error.hpp"
#include "support/rounding.hpp"

#include <charconv>
#include <cmath>

namespace fontgen {
namespace {

constexpr double kHersheyBaselineY = 22;

[[noreturn]] void fail(const std::string& what) {
    throw support::Error(support::ErrorKind::InvalidArgument, "hersheytext: " + what);
}

// The string value of a member of the object starting at `from`, and where it ends.
std::string_view readStringMember(std::string_view json, std::size_t from, std::size_t to,
                                  std::string_view key) {
    const std::size_t at = json.substr(0, to).find("\"" + std::string(key) + "\"", from);
    if (at == std::string_view::npos) {
        fail("member " + std::string(key) + " missing");
    }
    const std::size_t open = json.find('"', json.find(':', at) + 1);
    const std::size_t close = json.find('"', open + 1);
    if (open >= to || close >= to) {
        fail("member " + std::string(key) + " is no string");
    }
    return json.substr(open + 1, close - open - 1);
}

int readNumberMember(std::string_view json, std::size_t from, std::size_t to,
                     std::string_view key) {
    const std::size_t at = json.substr(0, to).find("\"" + std::string(key) + "\"", from);
    if (at == std::string_view::npos) {
        fail("member " + std::string(key) + " missing");
    }
    std::size_t start = json.find(':', at) + 1;
    while (start < to && (json[start] == ' ' || json[start] == '"')) {
        ++start;
    }
    int value = 0;
    if (std::from_chars(json.data() + start, json.data() + to, value).ec != std::errc()) {
        fail("member " + std::string(key) + " is no number");
    }
    return value;
}

// "M5,1 L5,15 M5,20 L4,21 5,22": every M starts a stroke, the pairs after it continue it.
std::vector<DataStroke> readPath(std::string_view path) {
    std::vector<DataStroke> strokes;
    std::size_t i = 0;
    while (i < path.size()) {
        const char c = path[i];
        if (c == 'M') {
            strokes.emplace_back();
            ++i;
        } else if (c == 'L' || c == ' ' || c == ',') {
            ++i;
        } else {
            if (strokes.empty()) {
                fail("a path that does not start with M");
            }
            DataPoint point;
            auto result = std::from_chars(path.data() + i, path.data() + path.size(), point.x);
            if (result.ec != std::errc() || result.ptr == path.data() + path.size() ||
                *result.ptr != ',') {
                fail("a malformed path point");
            }
            result = std::from_chars(result.ptr + 1, path.data() + path.size(), point.y);
            if (result.ec != std::errc()) {
                fail("a malformed path point");
            }
            strokes.back().push_back(point);
            i = static_cast<std::size_t>(result.ptr - path.data());
        }
    }
    return strokes;
}

// Where a piece of a design goes on the grid: scaled about the Hershey origin, then moved.
struct Placement {
    double offsetX = 0;
    double offsetY = 0;
    double scaleX = 1;
    double scaleY = 1;
};

struct Piece {
    char32_t source = 0; // the Hershey glyph drawn
    Placement placement;
};

// The font's data box (see glyph_fitting.hpp) for a point on the grid.
DataPoint toDataBox(double gridX, double gridY) {
    return {gridX * kDataUnitsPerGridUnit, gridY * kDataUnitsPerGridUnit + kDataOriginY};
}

void drawPiece(std::vector<DataStroke>& strokes, const HersheyGlyph& glyph,
               const Placement& place) {
    for (const DataStroke& stroke : glyph.strokes) {
        DataStroke placed;
        for (const DataPoint& p : stroke) {
            placed.push_back(
                toDataBox(place.offsetX + p.x * kHersheyScale * place.scaleX,
                          kHersheyBaseline + place.offsetY +
                              (kHersheyBaselineY - p.y) * kHersheyScale * place.scaleY));
        }
        strokes.push_back(std::move(placed));
    }
}

const HersheyGlyph& glyphOf(const std::map<char32_t, HersheyGlyph>& glyphs, char32_t c) {
    const auto found = glyphs.find(c);
    if (found == glyphs.end()) {
        fail("no glyph for U+" + std::to_string(static_cast<unsigned>(c)));
    }
    return found->second;
}

double advanceOf(const HersheyGlyph& glyph) {
    return 2.0 * glyph.halfAdvance * kHersheyScale;
}

// Full-width punctuation: where its glyph sits in the em. Openings hug the text after them,
// closings and the comma and full stop the text before them, as in Chinese fonts.
enum class Seat { Centre, Left, Right };

struct FullWidthDesign {
    char32_t character;
    Seat seat;
    std::vector<Piece> pieces; // empty: the ASCII glyph of the full-width form, as it is
};

const std::vector<FullWidthDesign>& fullWidthDesigns() {
    static const std::vector<FullWidthDesign> designs = {
        {U'，', Seat::Left, {}},
        {U'．', Seat::Left, {}},
        {U'（', Seat::Right, {}},
        {U'）', Seat::Left, {}},
        {U'［', Seat::Right, {}},
        {U'］', Seat::Left, {}},
        {U'｛', Seat::Right, {}},
        {U'｝', Seat::Left, {}},
        // The ideographic full stop: a small circle in the lower left.
        {U'。', Seat::Left, {{U'o', {0, -4, 0.6, 0.6}}}},
        // The enumeration comma: a short stroke falling to the right.
        {U'、', Seat::Left, {{U'\\', {14, -2, 0.3, 0.3}}}},
        {U'“', Seat::Right, {{U'`', {0, 0, 1, 1}}, {U'`', {14, 0, 1, 1}}}},
        {U'”', Seat::Left, {{U'\'', {0, 0, 1, 1}}, {U'\'', {14, 0, 1, 1}}}},
        {U'‘', Seat::Right, {{U'`', {0, 0, 1, 1}}}},
        {U'’', Seat::Left, {{U'\'', {0, 0, 1, 1}}}},
        {U'《', Seat::Right, {{U'<', {0, 0, 0.5, 1}}, {U'<', {20, 0, 0.5, 1}}}},
        {U'》', Seat::Left, {{U'>', {0, 0, 0.5, 1}}, {U'>', {20, 0, 0.5, 1}}}},
        {U'【', Seat::Right, {{U'[', {0, 0, 1, 1}}}},
        {U'】', Seat::Left, {{U']', {0, 0, 1, 1}}}},
        // Three dots across the em at the height of the characters' middle.
        {U'…',
         Seat::Centre,
         {{U'.', {0, 35, 1, 1}}, {U'.', {40, 35, 1, 1}}, {U'.', {80, 35, 1, 1}}}},
        // A dash across the whole em at the same height.
        {U'—', Seat::Centre, {{U'-', {0, 9, 1.78, 1}}}},
    };
    return designs;
}

// The ASCII punctuation that the full-width forms U+FF01 to U+FF5E repeat.
bool isPunctuation(char32_t c) {
    return c >= U'!' && c <= U'~' && !(c >= U'0' && c <= U'9') && !(c >= U'A' && c <= U'Z') &&
           !(c >= U'a' && c <= U'z');
}

double inkWidth(const std::vector<DataStroke>& strokes, double& left) {
    double low = INFINITY;
    double high = -INFINITY;
    for (const DataStroke& stroke : strokes) {
        for (const DataPoint& p : stroke) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
        }
    }
    left = low;
    return high - low;
}

// Moves the drawn pieces within the em: centred, or against the side the seat names with a
// margin of an eighth of the em.
std::vector<DataStroke> seatInEm(std::vector<DataStroke> strokes, Seat seat) {
    double left = 0;
    const double width = inkWidth(strokes, left);
    const double em = kEmSize * kDataUnitsPerGridUnit;
    const double margin = em / 8;
    double shift = (em - width) / 2 - left;
    if (seat == Seat::Left) {
        shift = margin - left;
    } else if (seat == Seat::Right) {
        shift = em - margin - width - left;
    }
    for (DataStroke& stroke : strokes) {
        for (DataPoint& p : stroke) {
            p.x += shift;
        }
    }
    return strokes;
}

SourceCharacter designFullWidth(const std::map<char32_t, HersheyGlyph>& glyphs, char32_t character,
                                Seat seat, const std::vector<Piece>& pieces, char32_t asciiForm) {
    std::vector<DataStroke> strokes;
    if (pieces.empty()) {
        drawPiece(strokes, glyphOf(glyphs, asciiForm), {});
    }
    for (const Piece& piece : pieces) {
        drawPiece(strokes, glyphOf(glyphs, piece.source), piece.placement);
    }
    return {character, seatInEm(std::move(strokes), seat), kAdvanceX};
}

} // namespace

std::map<char32_t, HersheyGlyph> readHersheyFont(std::string_view json, std::string_view fontKey) {
    const std::size_t font = json.find("\"" + std::string(fontKey) + "\"");
    const std::size_t chars = json.find("\"chars\"", font);
    std::size_t at = json.find('[', chars);
    if (font == std::string_view::npos || chars == std::string_view::npos ||
        at == std::string_view::npos) {
        fail("font " + std::string(fontKey) + " not found");
    }
    std::map<char32_t, HersheyGlyph> glyphs;
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const std::size_t open = json.find('{', at);
        const std::size_t close = json.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            fail("the glyph list ends early");
        }
        glyphs[c] = {readPath(readStringMember(json, open, close, "d")),
                     readNumberMember(json, open, close, "o")};
        at = close;
    }
    return glyphs;
}

std::vector<SourceCharacter> designLatinCharacters(const std::map<char32_t, HersheyGlyph>& glyphs) {
    std::vector<SourceCharacter> characters;
    for (const auto& [c, glyph] : glyphs) {
        std::vector<DataStroke> strokes;
        drawPiece(strokes, glyph, {});
        characters.push_back({c, std::move(strokes), support::toInt32(advanceOf(glyph))});
    }
    std::map<char32_t, const FullWidthDesign*> designed;
    for (const FullWidthDesign& design : fullWidthDesigns()) {
        designed[design.character] = &design;
    }
    for (char32_t ascii = U'!'; ascii <= U'~'; ++ascii) {
        const char32_t fullWidth = ascii - U'!' + U'！';
        if (isPunctuation(ascii) && !designed.contains(fullWidth)) {
            characters.push_back(designFullWidth(glyphs, fullWidth, Seat::Centre, {}, ascii));
        }
    }
    for (const FullWidthDesign& design : fullWidthDesigns()) {
        const char32_t ascii = design.character >= U'！' && design.character <= U'～'
                                   ? design.character - U'！' + U'!'
                                   : 0;
        characters.push_back(
            designFullWidth(glyphs, design.character, design.seat, design.pieces, ascii));
    }
    return characters;
}

} // namespace fontgen
