#include "glyphmill/engraving_writer.hpp"
#include "glyphmill/stroke_interpreter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> engrave(std::u32string_view body, glyphmill::EngravingState& state) {
    state.nextPoint = 1;
    state.lineNumber = 1;
    const glyphmill::StrokeTable table = glyphmill::parseStrokes(body, state);
    std::vector<std::string> lines;
    glyphmill::writeEngravingCode(table, state,
                                  [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> engrave(std::u32string_view body) {
    glyphmill::EngravingState state;
    return engrave(body, state);
}

} // namespace

TEST(EngravingWriter, WritesMovesByThePenChangeBetweenPoints) {
    const struct {
        const char* name;
        std::u32string body;
        std::vector<std::string> lines;
    } cases[] = {
        {"no points", U"", {"N0 G90 G01 X0 Y0 Z0.5", "N1 M30"}},
        {"unset pens suppress their own line and the next",
         U"2,14,8,(-7,-22),1,8,(2,3),8,(4,5),2,8,(3,-6),0",
         {"N0 G90 G01 X-7 Y-22 Z0.5", "N1 G01 X-1 Y-14 Z-0.5", "N2 G01 X-1 Y-14 Z0.5",
          "N3 G01 X2 Y-20 Z0.5", "N4 M30"}},
        {"two pen-up points travel once",
         U"2,8,(1,2),2,8,(3,4),2,8,(5,6)",
         {"N0 G90 G01 X1 Y2 Z0.5", "N1 G01 X4 Y6 Z0.5", "N2 G01 X9 Y12 Z0.5", "N3 M30"}},
        {"plunge, engrave, lift, travel",
         U"2,8,(1,1),1,8,(2,0),8,(0,2),2,8,(5,5)",
         {"N0 G90 G01 X1 Y1 Z0.5", "N1 G01 X1 Y1 Z-0.5", "N2 G01 X3 Y1 Z-0.5", "N3 G01 X3 Y3 Z-0.5",
          "N4 G01 X3 Y3 Z0.5", "N5 G01 X8 Y8 Z0.5", "N6 M30"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engrave(c.body), c.lines) << c.name;
    }
}

TEST(EngravingWriter, SecondCommandStartsAgainAtLineOne) {
    glyphmill::EngravingState state;
    const std::u32string body = U"2,8,(1,1),1,8,(2,0)";
    const auto first = engrave(body, state);
    EXPECT_EQ(state.lineNumber, 3);
    EXPECT_EQ(engrave(body, state), first);
}
