#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rs274 {

// One motion of the interpreter's canonical machining functions, in millimetres.
struct CanonicalMove {
    enum class Kind { Traverse, Feed, Arc };
    Kind kind = Kind::Traverse;
    double x = 0;
    double y = 0;
    double z = 0;
    // Arcs only: centre in the X/Y plane and turns (positive counter-clockwise).
    double centreX = 0;
    double centreY = 0;
    int rotation = 0;
    std::string block; // the "N..." block the interpreter names
};

struct InterpretedProgram {
    std::vector<CanonicalMove> moves;
    // What was added before the interpreter read the program, as a machine operator would: a feed
    // set beforehand for a program that has no feed word, M2 for one without a program end.
    std::vector<std::string> completions;
};

// Runs LinuxCNC's stand-alone interpreter rs274 (unpacked into RS274_ROOT by scripts/bootstrap)
// on a completed copy of the program in workFolder, with a one-line tool table. Fails with
// std::runtime_error carrying the interpreter's own message when it refuses the program.
InterpretedProgram interpretProgram(const std::filesystem::path& program,
                                    const std::filesystem::path& workFolder);

} // namespace rs274
