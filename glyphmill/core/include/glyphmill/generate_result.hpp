#pragma once

#include "glyphmill/engraving_writer.hpp"

#include <string>
#include <vector>

namespace glyphmill {

enum class GenerateOutcome {
    EmptyInput,        // nothing typed
    TooManyCharacters, // more than one character typed where one is wanted
    NotFound,          // a character is not in the font
    BadValue,          // a value of the command makes no sound program (a text, a height)
    Written,           // the program is complete (and written, once saved)
    Failed,            // font unreadable, output not writable, too many points, overflow
};

struct GenerateResult {
    GenerateOutcome outcome = GenerateOutcome::Failed;
    std::string message;     // the text to show the user (UTF-8), titled "提示"
    std::string programText; // the whole program with CR LF line ends; empty unless Written
    std::vector<EngravingPoint> points; // the program's points (text mode), for its picture
};

} // namespace glyphmill
