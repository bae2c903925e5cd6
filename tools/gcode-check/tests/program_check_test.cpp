#include "program_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

std::vector<gcode_check::Finding> check(const std::string& text, const char* dialect) {
    std::istringstream program(text);
    return gcode_check::checkProgram(program, *support::findGcodeDialect(dialect));
}

std::string describe(const std::vector<gcode_check::Finding>& findings) {
    std::string text;
    for (const auto& finding : findings) {
        text += std::to_string(finding.line) + ": " + finding.rule + "\n";
    }
    return text;
}

// A sound program of each dialect's form, which the cases below spoil one way each.
const std::string grblProgram = "G21 G90 G17 G40 G49 G80 G94\r\n"
                                "G0 G90 Z20 S4774 M3\r\n"
                                "G0 X1.675 Y0 Z20\r\n"
                                "G1 Z-0.2 F3\r\n"
                                "G3 X-1.675 R1.675 F200\r\n"
                                "X1.675 R1.675\r\n"
                                "G2 X0 Y1.675 I-1.675 J0\r\n"
                                "G0 Z20\r\n"
                                "M5\r\n"
                                "M30\r\n";

TEST(ProgramCheck, SoundProgramsOfEveryDialectAreClean) {
    EXPECT_EQ(describe(check(grblProgram, "grbl")), "");
    EXPECT_EQ(describe(check("%\nN1 G21 G90 G17\nN2 G0 X1. Y0. Z5.\nN3 G1 X2. F300.\n"
                             "N4 G2 X3. Y1. I0. J1.\nN5 M5\nN6 M30\n%\n",
                             "fanuc")),
              "");
    EXPECT_EQ(describe(check("G91.1 G21 G90\nG0 X1 Y0\nG3 X-1 Y0 I-1 J0 F100\nM30\n", "mach3")),
              "");
    EXPECT_EQ(describe(check("%\nN1 G90 G01 X1 Y2 Z0.5 F100 (a comment)\nN2 M2 ; the end\n%\n",
                             "linuxcnc")),
              "");
    // The original programs: no feed on glyphmill's, no end on pulvane's, a blank after an arc.
    EXPECT_EQ(describe(check("N0 G90 G01 X-7 Y-22 Z0.5\r\nN1 G01 X-1 Y-14 Z-0.5\r\nN2 M30\r\n",
                             "classic")),
              "");
    EXPECT_EQ(describe(check("N100 G0 G90 Z20 S4774 M3\r\nN101 G0 X1.675 Y0 Z20\r\n"
                             "N104 G3 X-1.675 R1.675 F200\r\nN105 X1.675 R1.675 \r\n"
                             "N106 G3 X-1.675R1.675 F200\r\n",
                             "classic")),
              "");
}

// Each hand-made fault is found, at its line, by the rule that names it.
TEST(ProgramCheck, EveryHandMadeFaultIsFound) {
    const struct {
        const char* dialect;
        std::string program;
        std::size_t line;
        const char* rule;
    } cases[] = {
        {"grbl", "G0 X1 Y1\nG1 X2 Y2 (" + std::string(80, 'c') + ")\nM30\n", 2,
         "longer than the 80"},
        {"grbl", "N10000000 G0 X1\nM30\n", 1, "line number N10000000 outside 1 to 9999999"},
        {"fanuc", "%\nN100000 G0 X1.\nM30\n%\n", 2, "line number N100000 outside 1 to 99999"},
        {"fanuc", "%\nN1 G0 X10 Y1.\nM30\n%\n", 2, "X10 without a decimal point"},
        {"fanuc", "%\nN1 G2 X1. Y1. R5\nM30\n%\n", 2, "R5 without a decimal point"},
        {"grbl", "G0 X0 Y0\nG1 X5 Y5\nF100\nM30\n", 2, "G1 cutting move before any feed"},
        {"linuxcnc", "%\nG0 X0 Y0\nG3 X5 Y5 R10\nM2\n%\n", 3, "G3 cutting move before any feed"},
        {"grbl", "G0 X0 Y0 A5\nM30\n", 1, "does not know: A5"},
        {"grbl", "G41 X1\nM30\n", 1, "G code the control does not know: G41"},
        {"mach3", "M70\nM30\n", 1, "M code the control does not know: M70"},
        {"grbl", "M6 T2\nM30\n", 1, "tool change M6"},
        {"grbl", "G28\nM30\n", 1, "reference return G28"},
        {"linuxcnc", "%\nG0 X0 Y0\nG2 X10 Y0 R4 F100\nM2\n%\n", 3, "cannot reach its end"},
        {"linuxcnc", "%\nG0 X0 Y0\nG2 X0 Y0 R4 F100\nM2\n%\n", 3, "end is its start"},
        {"grbl", "G0 X0 Y0\nG2 X10 Y0 I5.1 J0 F100\nM30\n", 2, "differ beyond"},
        {"grbl", "G0 X0 Y0\nG2 X10 Y0 F100\nM30\n", 2, "without R, I or J"},
        {"mach3", "G0 X0 Y0\nG2 X10 Y0 I5 J0 F100\nM30\n", 2, "before G91.1 or G90.1"},
        {"grbl", "G0 X0 Y0\nG1 X1 F100\n", 2, "no program end"},
        {"mach3", "", 1, "no program end"},
        {"linuxcnc", "G0 X0 Y0\nM2\n%\n", 1, "no \"%\" before"},
        {"fanuc", "%\nN1 G0 X0. Y0.\nN2 M30\n", 3, "no \"%\" after"},
        {"linuxcnc", "%\n", 1, "no \"%\" after"},
        {"grbl", "G0 X0 (open\nM30\n", 1, "not closed"},
        {"grbl", "G0 X\nM30\n", 1, "the letter X without a number"},
        {"grbl", "G0 X1 = 5\nM30\n", 1, "unreadable text \"=\""},
        {"classic", "N-1 G0 X1\n", 1, "line number N-1 outside 0 to 2147483647"},
    };
    for (const auto& c : cases) {
        const auto findings = check(c.program, c.dialect);
        const bool found = std::ranges::any_of(findings, [&](const gcode_check::Finding& f) {
            return f.line == c.line && f.rule.find(c.rule) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.dialect << " " << c.rule << "\n" << describe(findings);
    }
}

// Arcs in the tolerance of GRBL (0.005 mm, or 0.1 % of the radius beyond it) pass.
TEST(ProgramCheck, ArcsWithinTheControlsToleranceAreNotFound) {
    // End radius 5.004 against 5: within 0.005 mm.
    EXPECT_EQ(describe(check("G0 X0 Y0\nG2 X10.004 Y0 I5 J0 F100\nM30\n", "grbl")), "");
    // Radius 100, ends 0.09 apart: beyond 0.005 mm but within 0.1 % of it.
    EXPECT_EQ(describe(check("G0 X0 Y0\nG2 X200.09 Y0 I100 J0 F100\nM30\n", "grbl")), "");
    EXPECT_NE(describe(check("G0 X0 Y0\nG2 X200.3 Y0 I100 J0 F100\nM30\n", "grbl")), "");
    // Absolute centres once G90.1 is stated.
    EXPECT_EQ(describe(check("G90.1\nG0 X0 Y0\nG2 X10 Y0 I5 J0 F100\nM30\n", "mach3")), "");
}

// Only the first cutting move without a feed is told; the rest follow from it.
TEST(ProgramCheck, AMissingFeedIsToldOnce) {
    const auto findings = check("G0 X0 Y0\nG1 X1\nG1 X2\nG1 X3\nM30\n", "grbl");
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].line, 2u);
}

} // namespace
