#include "support/program_arguments.hpp"

namespace support {

std::vector<std::string> readProgramArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

} // namespace support
