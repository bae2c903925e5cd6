// gcode-check --dialect NAME FILE...
// Prints, one a line as FILE:LINE: RULE, what the dialect's control refuses in each program, or
// runs dangerously ("-" reads standard input). Exit status 0 when every program is clean, 1 with
// findings, 2 for a file that cannot be read or a wrong command line.
#include "program_check.hpp"

#include "support/gcode_dialect.hpp"
#include "support/program_arguments.hpp"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int exitClean = 0;
constexpr int exitFindings = 1;
constexpr int exitUnreadable = 2;

int failUsage(const std::string& problem) {
    std::cerr << "gcode-check: " << problem << "\n"
              << "usage: gcode-check --dialect NAME FILE...\n"
              << "       NAME: " << support::listGcodeDialectNames() << "\n";
    return exitUnreadable;
}

// Checks one program and prints its findings; false when it cannot be read.
bool checkFile(const std::string& name, const support::GcodeDialect& dialect, bool& clean) {
    std::vector<gcode_check::Finding> findings;
    if (name == "-") {
        findings = gcode_check::checkProgram(std::cin, dialect);
    } else {
        std::ifstream program(support::pathFromUtf8(name), std::ios::binary);
        std::error_code error;
        if (!program || std::filesystem::is_directory(support::pathFromUtf8(name), error)) {
            std::cerr << "gcode-check: cannot read " << name << "\n";
            return false;
        }
        findings = gcode_check::checkProgram(program, dialect);
        if (program.bad()) {
            std::cerr << "gcode-check: cannot read " << name << "\n";
            return false;
        }
    }
    for (const gcode_check::Finding& finding : findings) {
        std::cout << name << ":" << finding.line << ": " << finding.rule << "\n";
    }
    clean = clean && findings.empty();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = support::readProgramArguments(argc, argv);
    if (arguments.size() < 3 || arguments[0] != "--dialect") {
        return failUsage("give the dialect and at least one file");
    }
    const support::GcodeDialect* dialect = support::findGcodeDialect(arguments[1]);
    if (dialect == nullptr) {
        return failUsage("unknown dialect " + arguments[1]);
    }
    bool clean = true;
    bool readable = true;
    for (std::size_t k = 2; k < arguments.size(); ++k) {
        readable = checkFile(arguments[k], *dialect, clean) && readable;
    }
    std::cout.flush();
    if (!readable) {
        return exitUnreadable;
    }
    return clean ? exitClean : exitFindings;
}
