#include "canonical_moves.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rs274 {
namespace {

namespace fs = std::filesystem;

// The feed rate an operator would set before starting a program that has none.
constexpr const char* operatorFeed = "F100";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool hasWord(const std::string& program, char letter) {
    for (std::size_t i = 0; i < program.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(program[i])));
        const bool wordStart = i == 0 || !std::isalpha(static_cast<unsigned char>(program[i - 1]));
        if (c == letter && wordStart && i + 1 < program.size() &&
            (std::isdigit(static_cast<unsigned char>(program[i + 1])) || program[i + 1] == '.')) {
            return true;
        }
    }
    return false;
}

bool hasProgramEnd(const std::string& program) {
    for (const char* end : {"M2\r", "M2\n", "M30", "M02", "%"}) {
        if (program.find(end) != std::string::npos) {
            return true;
        }
    }
    return program.ends_with("M2");
}

// Reads "   12 N103   STRAIGHT_FEED(1.6750, 0.0000, -0.2000, 0.0000, 0.0000, 0.0000)".
bool parseMove(const std::string& line, CanonicalMove& move) {
    const std::size_t open = line.find('(');
    if (open == std::string::npos) {
        return false;
    }
    std::size_t nameStart = open;
    while (nameStart > 0 && (std::isupper(static_cast<unsigned char>(line[nameStart - 1])) ||
                             line[nameStart - 1] == '_')) {
        --nameStart;
    }
    const std::string name = line.substr(nameStart, open - nameStart);
    if (name != "STRAIGHT_TRAVERSE" && name != "STRAIGHT_FEED" && name != "ARC_FEED") {
        return false;
    }
    std::vector<double> values;
    std::istringstream arguments(line.substr(open + 1));
    for (std::string value; std::getline(arguments, value, ',');) {
        values.push_back(std::strtod(value.c_str(), nullptr));
    }
    const std::size_t blockStart = line.find('N');
    move.block = line.substr(blockStart, nameStart - blockStart);
    while (!move.block.empty() && move.block.back() == ' ') {
        move.block.pop_back();
    }
    if (name == "ARC_FEED") {
        // end x, end y, centre x, centre y, rotation, end z, a, b, c
        move.kind = CanonicalMove::Kind::Arc;
        move.x = values.at(0);
        move.y = values.at(1);
        move.centreX = values.at(2);
        move.centreY = values.at(3);
        move.rotation = static_cast<int>(values.at(4));
        move.z = values.at(5);
    } else {
        move.kind =
            name == "STRAIGHT_FEED" ? CanonicalMove::Kind::Feed : CanonicalMove::Kind::Traverse;
        move.x = values.at(0);
        move.y = values.at(1);
        move.z = values.at(2);
    }
    return true;
}

} // namespace

InterpretedProgram interpretProgram(const fs::path& program, const fs::path& workFolder) {
    InterpretedProgram result;
    fs::create_directories(workFolder);
    std::string text = readText(program);
    std::string prefix;
    if (!hasWord(text, 'F')) {
        prefix = std::string(operatorFeed) + "\r\n";
        result.completions.push_back(std::string("no feed word: ") + operatorFeed +
                                     " set beforehand");
    }
    if (!hasProgramEnd(text)) {
        text += "M2\r\n";
        result.completions.push_back("no program end: M2 appended");
    }
    const fs::path completed = workFolder / "completed.nc";
    const fs::path tools = workFolder / "tools.tbl";
    const fs::path canonical = workFolder / "canonical.txt";
    const fs::path messages = workFolder / "messages.txt";
    std::ofstream(completed, std::ios::binary) << prefix << text;
    std::ofstream(tools, std::ios::binary) << "T1 P1 D3.0 Z0 ; the cutter of the default job\n";

    const fs::path root = RS274_ROOT;
    const std::string command = "LD_LIBRARY_PATH='" + (root / "usr/lib").string() + "' '" +
                                (root / "usr/bin/rs274").string() + "' -t '" + tools.string() +
                                "' -g '" + completed.string() + "' '" + canonical.string() +
                                "' </dev/null >'" + messages.string() + "' 2>&1";
    if (!fs::exists(root / "usr/bin/rs274")) {
        throw std::runtime_error("rs274 is missing from " + root.string() +
                                 ": run scripts/bootstrap");
    }
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("rs274 refused " + program.string() + ": " + readText(messages));
    }
    std::ifstream in(canonical);
    for (std::string line; std::getline(in, line);) {
        CanonicalMove move;
        if (parseMove(line, move)) {
            result.moves.push_back(move);
        }
    }
    return result;
}

} // namespace rs274
