#pragma once

#include <cstdint>
#include <string>

namespace glyphmill {

// The running state of the engraving command, owned by the main window (or the CLI) and carried
// from lookup to interpreter to writer. The interpreter resets the pen members after every parse,
// which keeps commands independent of each other.
struct EngravingState {
    std::int32_t definitionFound = 0;
    std::u32string definitionText;
    std::int16_t nextPoint = 1;
    std::int16_t penX = 0;
    std::int16_t penY = 0;
    std::int16_t lastPen = 2;
    std::int32_t lineNumber = 1;
};

} // namespace glyphmill
