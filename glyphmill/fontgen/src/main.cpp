// glyphmill-fontgen DATA_DIR HERSHEY_JSON FONT_FILE LOG_FILE
// Turns the stroke data (the Chinese characters of DATA_DIR, the Latin glyphs of hersheytext.json)
// into gbcbig.shp and logs the characters that needed simplification.
#include "fontgen/font_builder.hpp"
#include "fontgen/hershey_glyphs.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/number_format.hpp"
#include "support/text_codec.hpp"

#include <algorithm>
#include <iostream>

namespace {

// Takes the argument bytes as UTF-8 rather than the local narrow encoding.
std::filesystem::path pathFromArgument(const char* argument) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(argument)));
}

// Rethrows a failed replacement as a file error that names the path and keeps the underlying
// message.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    try {
        support::replaceFile(file, bytes);
    } catch (const support::Error& error) {
        throw support::Error(support::ErrorKind::FileError,
                             "cannot write " + support::pathText(file) + ": " + error.what());
    }
}

std::string formatSimplificationLog(const fontgen::FontBuild& build) {
    // Writes one line per simplified character: the character in UTF-8, its point counts before
    // and after fitting, and the tolerance used.
    std::string log = "character raw-points font-points tolerance(grid units)\n";
    for (const fontgen::SimplifiedCharacter& entry : build.simplified) {
        log += support::encodeUtf8(std::u32string(1, entry.character)) + " " +
               std::to_string(entry.rawPoints) + " " + std::to_string(entry.fittedPoints) + " " +
               support::formatDouble(entry.tolerance) + "\n";
    }
    return log;
}

std::string formatSummary(const fontgen::FontBuild& build) {
    std::string summary = std::to_string(build.characterCount) + " characters, " +
                          std::to_string(build.notEncodable) + " left out (not in GBK), " +
                          std::to_string(build.simplified.size()) + " simplified to fit";
    // max_element returns the first of equal maxima, so on a tie the character with the lowest
    // shape number is named. When nothing was simplified, the clause is left out.
    const auto largest =
        std::max_element(build.simplified.begin(), build.simplified.end(),
                         [](const auto& a, const auto& b) { return a.tolerance < b.tolerance; });
    if (largest != build.simplified.end()) {
        summary += ", largest tolerance " + support::formatDouble(largest->tolerance) +
                   " grid units (" + support::encodeUtf8(std::u32string(1, largest->character)) +
                   ")";
    }
    return summary;
}

} // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2 and any thrown error with 1, so callers can tell usage
    // mistakes from failed builds.
    if (argc != 5) {
        std::cerr << "usage: glyphmill-fontgen DATA_DIR HERSHEY_JSON FONT_FILE LOG_FILE\n";
        return 2;
    }
    try {
        std::vector<fontgen::SourceCharacter> characters =
            fontgen::readStrokeData(pathFromArgument(argv[1]));
        const std::vector<fontgen::SourceCharacter> latin = fontgen::designLatinCharacters(
            fontgen::readHersheyFont(fontgen::readWholeFile(pathFromArgument(argv[2])), "futural"));
        // The Latin characters follow the Chinese ones. A stroke-data file named after one of them
        // would share its shape number and make buildFont fail.
        characters.insert(characters.end(), latin.begin(), latin.end());
        const fontgen::FontBuild build = fontgen::buildFont(std::move(characters));
        writeFile(pathFromArgument(argv[3]), build.bytes);
        const std::string summary = formatSummary(build);
        // The log is written after the font, so a failure here leaves the new font file in place.
        writeFile(pathFromArgument(argv[4]), summary + "\n" + formatSimplificationLog(build));
        std::cout << "gbcbig.shp: " << summary << "\n";
    } catch (const std::exception& error) {
        std::cerr << "glyphmill-fontgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
