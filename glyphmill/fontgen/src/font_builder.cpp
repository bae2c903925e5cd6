/*
 * Gathers the source characters and turns them into the bytes of one shape font. readStrokeData
 * makes one SourceCharacter per single-character JSON file of a directory. buildFont keys every
 * character by its shape number, fits each glyph to the point limit and appends its definition
 * after the header from formatFontHeader. Definitions come out in ascending shape number, so the
 * directory's listing order does not reach the output. The returned FontBuild also counts the
 * characters left out and records each glyph that fitting had to simplify.
 */
#include "fontgen/font_builder.hpp"

#include "fontgen/glyph_fitting.hpp"
#include "fontgen/shape_definition.hpp"

#include "support/error.hpp"
#include "support/text_codec.hpp"

#include <fstream>
#include <iterator>
#include <map>

namespace fontgen {
namespace {

// Adds one to the points of the unfitted strokes, the same tally countPoints makes for fitted
// strokes, so the log compares like with like.
int countRawPoints(const std::vector<DataStroke>& strokes) {
    std::size_t points = 1;
    for (const DataStroke& stroke : strokes) {
        points += stroke.size();
    }
    return static_cast<int>(points);
}

} // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    // Binary mode keeps CR LF and all other bytes as they are, so the JSON scanners see the file
    // unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw support::Error(support::ErrorKind::FileError, "cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string formatFontHeader(int characterCount) {
    return ";; gbcbig.shp: Chinese stroke font for glyphmill, built from the hanzi-writer-data\r\n"
           ";; stroke centre lines (Make Me A Hanzi, from fonts by Arphic Technology), under "
           "the\r\n"
           ";; Arphic Public License: see ARPHICPL.TXT beside this file. Latin letters, digits\r\n"
           ";; and punctuation come from the Hershey fonts (hersheytext): see HERSHEY.TXT.\r\n"
           ";; One unit is 8 units of the data's 1024 box: the em square is 128 units, origin "
           "at\r\n"
           ";; its lower left corner. Shape numbers are GBK codes (the byte for ASCII); each\r\n"
           ";; shape is named by its character.\r\n"
           "*BIGFONT " +
           std::to_string(characterCount) +
           ",1,081,0FE\r\n"
           "*0,4,gbcbig\r\n" +
           std::to_string(kEmSize) + ",0,0,0\r\n";
}

FontBuild buildFont(std::vector<SourceCharacter> characters) {
    FontBuild build;
    // Keyed by shape number, so definitions are written in ascending code order. The pointers
    // point into `characters`, which is not changed again while they are in use.
    std::map<unsigned, const SourceCharacter*> byCode;
    for (const SourceCharacter& source : characters) {
        unsigned code = 0;
        try {
            code = shapeNumber(source.character);
        } catch (const support::Error&) {
            ++build.notEncodable;
            continue;
        }
        if (!byCode.emplace(code, &source).second) {
            throw support::Error(support::ErrorKind::InvalidArgument,
                                 "two characters share the shape number " + std::to_string(code));
        }
    }
    build.characterCount = static_cast<int>(byCode.size());
    build.bytes = formatFontHeader(build.characterCount);
    for (const auto& [code, source] : byCode) {
        const FittedGlyph glyph = fitGlyph(source->strokes);
        // A tolerance of zero means the glyph fitted as drawn, so only glyphs that needed
        // simplifying are logged.
        if (glyph.tolerance > 0) {
            build.simplified.push_back({source->character, countRawPoints(source->strokes),
                                        countPoints(glyph.strokes), glyph.tolerance});
        }
        build.bytes += formatShapeDefinition(source->character, glyph.strokes, source->advance);
    }
    return build;
}

std::vector<SourceCharacter> readStrokeData(const std::filesystem::path& dataDirectory) {
    std::vector<SourceCharacter> characters;
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".json") {
            continue;
        }
        const std::u8string stem = file.stem().u8string();
        const std::u32string name = support::decodeUtf8(std::string(stem.begin(), stem.end()));
        if (name.size() != 1) {
            continue; // package.json and the like
        }
        characters.push_back({name.front(), readMedians(readWholeFile(file))});
    }
    return characters;
}

} // namespace fontgen
