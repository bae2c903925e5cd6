#pragma once

#include "glyphmill/text_block.hpp"
#include "support/gcode_dialect.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glyphmill {

// A plate or seal as a layout file describes it: millimetres, angles in degrees counter-clockwise
// from +X, points [x, y].
struct PlatePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PlatePoint&, const PlatePoint&) = default;
};

// What a text element shares with an arc text: its text ({serial} stands for the plate's number),
// its height (the plate's when absent), the characters' X scale and its own font.
struct TextLook {
    std::u32string text;
    std::optional<double> height;
    double widthFactor = 1;
    std::optional<std::filesystem::path> font; // already joined to the layout file's folder
};

// A block of lines; `at` is its left edge, centre or right edge by the alignment, vertically the
// middle of its lines' cells.
struct TextElement {
    TextLook look;
    PlatePoint at;
    TextAlign align = TextAlign::Center;
    double spacing = 0;
    double lineSpacing = 0;
    bool vertical = false;
    double rotate = 0;
    std::optional<PlatePoint> fit; // the box the block is scaled down (never up) to fit
};

// Characters centred on a circle about `at`, the first at `from` degrees, the last at `to`.
struct ArcTextElement {
    TextLook look;
    PlatePoint at;
    double radius = 0;
    double from = 0;
    double to = 0;
};

struct CircleElement {
    PlatePoint at;
    double radius = 0;
    std::optional<double> inner; // a second line this far inside
};

struct EllipseElement {
    PlatePoint at;
    PlatePoint size; // width, height
    std::optional<double> inner;
};

struct RectangleElement {
    PlatePoint at;
    PlatePoint size;
    double corner = 0;
    std::optional<double> inner;
};

struct StarElement {
    PlatePoint at;
    double radius = 0;
    std::optional<double> fill; // parallel engraved lines this far apart
};

struct LineElement {
    PlatePoint from;
    PlatePoint to;
};

using PlateElement = std::variant<TextElement, ArcTextElement, CircleElement, EllipseElement,
                                  RectangleElement, StarElement, LineElement>;

struct SerialGrid {
    int columns = 1;
    PlatePoint pitch;
};

// Plate numbers from..to, zero-padded to `digits`: one program each, or all on a grid.
struct SerialNumbers {
    long long from = 1;
    long long to = 1;
    int digits = 1;
    std::optional<SerialGrid> grid;
};

struct PlateLayout {
    std::optional<std::filesystem::path> font; // the program's gbcbig.shp when absent
    double height = 10;
    float depth = 0.5f;
    float safe = 0.5f;
    std::optional<float> feed;
    support::GcodeDialect dialect = support::classicDialect(); // the programs' form
    std::string programName; // UTF-8, the comment of a dialect's program number
    bool mirror = false;
    double rotate = 0;
    std::optional<SerialNumbers> serial;
    std::vector<PlateElement> elements;
};

// How many plates a layout may number, so that a slip of the finger cannot ask for millions of
// programs.
inline constexpr long long kMaxSerialPlates = 10000;

// Reads a layout file's text (UTF-8 JSON); relative font paths are joined to `folder`. A file that
// is not JSON, an unknown key, a value of the wrong type, an empty text or a size that is not
// positive fails with an invalid-argument error naming the key and the element's number
// (counted from 1).
PlateLayout readPlateLayout(std::string_view json, const std::filesystem::path& folder);

// A plate's number as its texts show it: zero-padded to the digits, never cut.
std::string serialText(long long number, int digits);

// How messages name an element: "element 3", counted from 1 in the file's order.
std::string elementName(std::size_t number);

} // namespace glyphmill
