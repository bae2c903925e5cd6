#pragma once

#include "glyphmill/engraving_state.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace glyphmill {

enum class GenerateOutcome {
    EmptyInput,        // nothing typed
    TooManyCharacters, // more than one character typed
    NotFound,          // the character is not in the font
    Written,           // output.nc holds the program
    Failed,            // font unreadable, output not writable, too many points, overflow
};

struct GenerateResult {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;     // the text to show the user (UTF-8), titled "提示"
    std::string programText; // the whole program with CR LF line ends; empty unless Written
};

// The generate command from the typed text to the written file: input check, lookup, parse,
// then the program is written in one piece. The font is read and the points are parsed before the
// output is touched, and the file is replaced only once it is completely written, so a failure
// leaves an existing output file as it was.
GenerateResult generateEngraving(std::u32string_view typedText,
                                 const std::filesystem::path& fontFile,
                                 const std::filesystem::path& outputFile, EngravingState& state);

// The same, returning the program text instead of writing a file (for "-o -").
GenerateResult generateEngravingText(std::u32string_view typedText,
                                     const std::filesystem::path& fontFile, EngravingState& state);

} // namespace glyphmill
