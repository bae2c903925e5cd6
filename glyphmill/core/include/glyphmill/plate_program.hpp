#pragma once

#include "glyphmill/generate_result.hpp"
#include "glyphmill/glyph_source.hpp"
#include "glyphmill/plate_layout.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill {

// One program of a layout: the whole plate, one numbered plate, or every plate on its grid.
struct PlateProgram {
    std::optional<long long> serial; // the plate's number when each number has its own program
    std::vector<EngravingPoint> points;
    std::string programText; // CR LF line ends, millimetres
};

struct PlateBuild {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;
    std::vector<PlateProgram> programs; // empty unless Written
};

using GlyphSourceOpener = std::function<std::unique_ptr<GlyphSource>(
    const std::filesystem::path& font, std::u32string_view wanted)>;

// Lays every element out in its order, the tool lifted between every path, mirrors and turns the
// whole plate, and writes the programs: one per serial number, or one with the plates on their
// grid. Each font is read once. A character that cannot be engraved or a font that cannot be read
// fails as in the text mode, named with its element; arc text whose neighbouring characters
// would overlap is a bad value that names the smallest spread and the largest width factor that
// fit. Nothing is written.
PlateBuild buildPlatePrograms(const PlateLayout& layout, const std::filesystem::path& defaultFont,
                              const GlyphSourceOpener& open);

// Where a program of the layout goes when the whole is asked for in `file`: the file itself, or,
// for one serial number, the file's name with "-" and the padded number before its extension
// (plate.nc, plate 7 of four digits: plate-0007.nc).
std::filesystem::path numberedProgramFile(const std::filesystem::path& file,
                                          const PlateProgram& program, const PlateLayout& layout);

// Writes the built programs where numberedProgramFile puts them (and, with a picture file, each
// program's picture likewise). Every file is checked before the first is written; a failure names
// the file. The result's message names the files written.
GenerateResult savePlatePrograms(PlateBuild build, const PlateLayout& layout,
                                 const std::filesystem::path& output,
                                 const std::optional<std::filesystem::path>& picture);

} // namespace glyphmill
