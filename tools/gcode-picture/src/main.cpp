// gcode-picture [--side] IN.nc OUT.png [SIZE]
// Draws a G-code program (IN "-" reads standard input) seen from above as a square PNG picture,
// SIZE pixels on each side (512 unless given): engraving moves solid, lifted and rapid moves
// dashed. --side adds the view from the side below it, which shows the depths.
#include "move_drawing.hpp"
#include "png_file.hpp"
#include "tool_moves.hpp"

#include "support/number_text.hpp"
#include "support/option_table.hpp"
#include "support/program_arguments.hpp"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultSize = 512;
constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

struct Invocation {
    bool side = false;
    std::vector<std::string> files; // IN, OUT and SIZE, in their order
};

const std::vector<support::OptionRow<Invocation>>& optionRows() {
    static const std::vector<support::OptionRow<Invocation>> rows = {
        {"--side", "", "add the view from the side below, which shows the depths",
         [](Invocation& invocation, const std::string&) { invocation.side = true; }},
    };
    return rows;
}

std::string composeUsage() {
    return "usage: gcode-picture [--side] IN.nc OUT.png [SIZE]\n"
           "  draws IN (- for standard input) seen from above, SIZE pixels square (512)\n" +
           support::listOptions<Invocation>(optionRows());
}

int readSize(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) {
        return kDefaultSize;
    }
    const double size = support::parseStrictNumber(arguments[2]);
    if (size < kMinSize || size > kMaxSize || size != static_cast<int>(size)) {
        throw std::invalid_argument("SIZE must be a whole number from 16 to 8192");
    }
    return static_cast<int>(size);
}

} // namespace

int main(int argc, char** argv) {
    Invocation invocation;
    support::readOptions<Invocation>(
        optionRows(), support::readProgramArguments(argc, argv), invocation,
        [](Invocation& i, const std::string& argument) { i.files.push_back(argument); });
    const std::vector<std::string>& arguments = invocation.files;
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::cerr << composeUsage();
        return 2;
    }
    try {
        const int size = readSize(arguments);
        std::vector<gcode_picture::ToolMove> moves;
        if (arguments[0] == "-") {
            moves = gcode_picture::readToolMoves(std::cin);
        } else {
            std::ifstream program(support::pathFromUtf8(arguments[0]), std::ios::binary);
            if (!program) {
                throw std::runtime_error("cannot read " + arguments[0]);
            }
            moves = gcode_picture::readToolMoves(program);
        }
        // A blank picture would pass for a drawing of the program.
        if (moves.empty()) {
            throw std::runtime_error("no move to draw in " + arguments[0]);
        }
        gcode_picture::Picture picture = gcode_picture::drawToolMoves(moves, size);
        if (invocation.side) {
            picture = gcode_picture::stackPictures(
                picture, gcode_picture::drawSideView(moves, size, size / 2));
        }
        gcode_picture::writePng(picture, support::pathFromUtf8(arguments[1]));
    } catch (const std::exception& error) {
        std::cerr << "gcode-picture: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
