#pragma once

#include <string>

namespace glyphmill {

enum class GenerateOutcome {
    EmptyInput,        // nothing typed
    TooManyCharacters, // more than one character typed where one is wanted
    NotFound,          // a character is not in the font
    Written,           // the program is complete (and written, once saved)
    Failed,            // font unreadable, output not writable, too many points, overflow
};

struct GenerateResult {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;     // the text to show the user (UTF-8), titled "提示"
    std::string programText; // the whole program with CR LF line ends; empty unless Written
};

} // namespace glyphmill
