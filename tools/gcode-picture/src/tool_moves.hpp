#pragma once

#include <istream>
#include <vector>

namespace gcode_picture {

struct Position {
    double x = 0;
    double y = 0;
};

// One straight move of the tool; it engraves when it ends below the work surface (Z < 0).
struct ToolMove {
    Position from;
    Position to;
    bool engraving = false;
};

// Reads the X, Y and Z words of a G-code program (other words are passed over) and returns the
// moves between the positions it visits. The first move starts where the program first names both
// X and Y; nothing is drawn before, as the tool's earlier position is unknown.
// A word whose number does not read fails with a type-mismatch error that names the line.
std::vector<ToolMove> readToolMoves(std::istream& program);

} // namespace gcode_picture
