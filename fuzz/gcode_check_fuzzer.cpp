// Any program text through gcode-check's reader, held against each dialect.
#include "program_check.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const support::GcodeDialect& dialect : support::gcodeDialects()) {
        std::istringstream program(text);
        gcode_check::checkProgram(program, dialect);
    }
    return 0;
}
