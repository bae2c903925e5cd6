#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/generate_result.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

namespace glyphmill {

struct LineOptions {
    std::optional<double> height; // character height in millimetres; font units when absent
    double spacing = 0;           // extra room between neighbouring characters, after scaling
    EngravingSettings settings;
};

// Engraves a line of text: every character is looked up and interpreted on its own, placed where
// the previous one stopped (a blank advances by half the font's character height), and all points
// go into one program. A character that the font lacks, or that has too many points or
// coordinates out of range, stops the command and is named with its place. Nothing is written.
GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options);

} // namespace glyphmill
