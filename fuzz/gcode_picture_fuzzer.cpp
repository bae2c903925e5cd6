// Any program text through gcode-picture's reader of motion words and arcs.
#include "support/error.hpp"
#include "tool_moves.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream program{std::string(reinterpret_cast<const char*>(data), size)};
    try {
        gcode_picture::readToolMoves(program);
    } catch (const support::Error&) {
    }
    return 0;
}
