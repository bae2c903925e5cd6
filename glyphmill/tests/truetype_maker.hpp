#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Small TrueType fonts made by the tests, so that every point and advance is known: glyphs of
// on-curve and quadratic control points, a Unicode character map, nothing else.
namespace truetype {

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool onCurve = true;
};
using Contour = std::vector<Point>;

struct Glyph {
    std::vector<Contour> contours;
    std::uint16_t advance = 0;
};

struct Face {
    std::uint16_t unitsPerEm = 1000;
    std::map<char32_t, Glyph> glyphs; // characters of the Basic Multilingual Plane
    std::u16string family;            // a 'name' table with this family, when not empty
};

// The bytes of a font file of the one face, and of a collection of several.
std::string makeFont(const Face& face);
std::string makeCollection(const std::vector<Face>& faces);

} // namespace truetype
