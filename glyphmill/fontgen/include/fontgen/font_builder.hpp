#pragma once

#include "fontgen/glyph_fitting.hpp"
#include "fontgen/stroke_data.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace fontgen {

// One character of the stroke data, as the data directory names it.
struct SourceCharacter {
    char32_t character = 0;
    std::vector<DataStroke> strokes;
    int advance = kAdvanceX; // grid units to the next character's origin
};

// A character whose strokes had to be simplified to fit the point limit.
struct SimplifiedCharacter {
    char32_t character = 0;
    int rawPoints = 0;    // points before simplification, the final lifted move included
    int fittedPoints = 0; // points in the font
    double tolerance = 0; // grid units
};

struct FontBuild {
    std::string bytes; // the whole font file: GBK, CR LF
    int characterCount = 0;
    std::vector<SimplifiedCharacter> simplified;
    int notEncodable = 0; // characters of the data that GBK cannot hold, left out
};

// The file's opening lines: what it is, where its strokes come from, its grid and the big-font
// header. Only ASCII, so that no typed character is ever found in them.
std::string formatFontHeader(int characterCount);

// Builds the font from characters in any order: shapes are written in the order of their shape
// numbers (the byte of an ASCII character, the GBK code of any other), so the same data always
// gives the same bytes.
FontBuild buildFont(std::vector<SourceCharacter> characters);

// The whole content of a data file; a file error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// Reads every "<character>.json" record of the data directory, in the directory's own order.
std::vector<SourceCharacter> readStrokeData(const std::filesystem::path& dataDirectory);

} // namespace fontgen
