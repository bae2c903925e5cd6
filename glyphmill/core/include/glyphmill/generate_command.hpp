#pragma once

#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/generate_result.hpp"

#include <filesystem>
#include <string_view>

namespace glyphmill {

// The window's generate command for the typed text: input check (one character), lookup,
// interpreter and writer, in font units with the fixed heights (the settings' dialect and program
// name aside, which the command line may set). Nothing is written.
GenerateResult generateEngravingText(std::u32string_view typedText,
                                     const std::filesystem::path& fontFile,
                                     const EngravingSettings& settings = {});

// The same, then the program is saved to the output file (see saveProgram): the font is read and
// the points are parsed before the output is touched, so a failure leaves it as it was.
GenerateResult generateEngraving(std::u32string_view typedText,
                                 const std::filesystem::path& fontFile,
                                 const std::filesystem::path& outputFile);

} // namespace glyphmill
