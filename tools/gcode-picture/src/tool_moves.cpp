#include "tool_moves.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"

#include <optional>
#include <string>

namespace gcode_picture {
namespace {

struct ToolState {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> z;
};

// Applies the X, Y and Z words of one line; returns whether any of them was present.
bool applyWords(const std::string& line, int lineNumber, ToolState& state) {
    bool moved = false;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string::npos) {
            end = line.size();
        }
        if (end > start) {
            const char letter = line[start];
            std::optional<double>* axis = letter == 'X'   ? &state.x
                                          : letter == 'Y' ? &state.y
                                          : letter == 'Z' ? &state.z
                                                          : nullptr;
            if (axis != nullptr) {
                try {
                    *axis = support::parseStrictNumber(
                        std::string_view(line).substr(start + 1, end - start - 1));
                } catch (const support::Error&) {
                    throw support::Error(support::ErrorKind::TypeMismatch,
                                         "line " + std::to_string(lineNumber) + ": bad word " +
                                             line.substr(start, end - start));
                }
                moved = true;
            }
        }
        start = end + 1;
    }
    return moved;
}

} // namespace

std::vector<ToolMove> readToolMoves(std::istream& program) {
    std::vector<ToolMove> moves;
    ToolState state;
    std::string line;
    for (int lineNumber = 1; std::getline(program, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const ToolState before = state;
        if (!applyWords(line, lineNumber, state) || !state.x || !state.y) {
            continue;
        }
        if (before.x && before.y) {
            moves.push_back({{*before.x, *before.y},
                             {*state.x, *state.y},
                             state.z.has_value() && *state.z < 0});
        }
    }
    return moves;
}

} // namespace gcode_picture
