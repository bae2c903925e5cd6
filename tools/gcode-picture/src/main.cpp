// gcode-picture IN.nc OUT.png [SIZE]
// Draws an engraving program (IN "-" reads standard input) as a square PNG picture, SIZE pixels
// on each side (512 unless given): engraving moves solid, travel moves dashed.
#include "move_drawing.hpp"
#include "png_file.hpp"
#include "tool_moves.hpp"

#include "support/number_text.hpp"

#include <fstream>
#include <iostream>
#include <string_view>

namespace {

constexpr int kDefaultSize = 512;
constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

int readSize(int argc, char** argv) {
    if (argc < 4) {
        return kDefaultSize;
    }
    const double size = support::parseStrictNumber(argv[3]);
    if (size < kMinSize || size > kMaxSize || size != static_cast<int>(size)) {
        throw std::invalid_argument("SIZE must be a whole number from 16 to 8192");
    }
    return static_cast<int>(size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: gcode-picture IN.nc OUT.png [SIZE]\n";
        return 2;
    }
    try {
        const int size = readSize(argc, argv);
        std::vector<gcode_picture::ToolMove> moves;
        if (std::string_view(argv[1]) == "-") {
            moves = gcode_picture::readToolMoves(std::cin);
        } else {
            std::ifstream program(argv[1], std::ios::binary);
            if (!program) {
                throw std::runtime_error(std::string("cannot read ") + argv[1]);
            }
            moves = gcode_picture::readToolMoves(program);
        }
        gcode_picture::writePng(gcode_picture::drawToolMoves(moves, size), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "gcode-picture: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
