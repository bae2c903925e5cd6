#pragma once

#include <istream>
#include <vector>

namespace gcode_picture {

struct Position {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One straight move of the tool: a rapid move (G0) or a feed move (G1, or a piece of a G2/G3
// arc); a feed move engraves when it ends below the work surface (Z < 0).
struct ToolMove {
    Position from;
    Position to;
    bool engraving = false;
    bool rapid = false;
};

// Reads the motion words of a G-code program: the modal motion G0, G1, G2 and G3 (arcs in the X/Y
// plane given by R, negative for more than a half turn, or by the centre offsets I and J), and the
// X, Y and Z words; other words and comments are passed over, words may follow each other without
// a blank.
// Arcs come back as short straight pieces, fine enough to look round. The first move starts
// where the program first names both X and Y; nothing is drawn before, as the tool's earlier
// position is unknown; Z counts as 0 until it is named.
// A word whose number does not read, or an arc whose radius cannot reach its end point, fails
// with a type-mismatch error that names the line.
std::vector<ToolMove> readToolMoves(std::istream& program);

} // namespace gcode_picture
