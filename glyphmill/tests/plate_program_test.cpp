// Plates laid out from their values with a font of known glyphs, through the glyph source.
#include "glyphmill/plate_program.hpp"
#include "glyphmill/plate_shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

using glyphmill::EngravingPoint;
using glyphmill::GenerateOutcome;
using glyphmill::PlateLayout;

namespace {

// Ten units high. W: a bar along its baseline's middle, x 1 to 9 at y 1, advance 10. T: a bar
// up its middle, y 1 to 9 at x 5, advance 10. N: a short bar, advance 4.
class KnownGlyphs final : public glyphmill::GlyphSource {
  public:
    std::optional<double> characterHeight() const override { return 10; }
    glyphmill::GlyphFound findGlyph(char32_t character) override {
        switch (character) {
        case U'W':
            return &wide_;
        case U'T':
            return &tall_;
        case U'N':
            return &narrow_;
        default:
            return glyphmill::GlyphFailure::NotFound;
        }
    }

  private:
    glyphmill::GlyphShape wide_{{{1, 1, 2}, {9, 1, 1}, {10, 0, 2}}, 10, 0};
    glyphmill::GlyphShape tall_{{{5, 1, 2}, {5, 9, 1}, {10, 0, 2}}, 10, 0};
    glyphmill::GlyphShape narrow_{{{1, 5, 2}, {3, 5, 1}, {4, 0, 2}}, 4, 0};
};

glyphmill::PlateBuild build(const PlateLayout& layout) {
    return glyphmill::buildPlatePrograms(layout, "known.shp",
                                         [](const std::filesystem::path&, std::u32string_view) {
                                             return std::make_unique<KnownGlyphs>();
                                         });
}

PlateLayout layoutOf(std::string_view json) {
    return glyphmill::readPlateLayout(json, ".");
}

std::vector<EngravingPoint> pointsOf(std::string_view json) {
    const glyphmill::PlateBuild built = build(layoutOf(json));
    EXPECT_EQ(built.outcome, GenerateOutcome::Written) << built.message;
    return built.programs.empty() ? std::vector<EngravingPoint>{} : built.programs[0].points;
}

struct Bar {
    float fromX, fromY, toX, toY;
    friend bool operator==(const Bar&, const Bar&) = default;
};

// The engraved moves: each point reached with the pen down, from the point before it.
std::vector<Bar> barsOf(const std::vector<EngravingPoint>& points) {
    std::vector<Bar> bars;
    for (std::size_t j = 1; j < points.size(); ++j) {
        if (points[j].pen == glyphmill::PenDown) {
            bars.push_back({points[j - 1].x, points[j - 1].y, points[j].x, points[j].y});
        }
    }
    return bars;
}

void expectNear(const Bar& actual, const Bar& expected, const std::string& what) {
    EXPECT_NEAR(actual.fromX, expected.fromX, 0.0015) << what;
    EXPECT_NEAR(actual.fromY, expected.fromY, 0.0015) << what;
    EXPECT_NEAR(actual.toX, expected.toX, 0.0015) << what;
    EXPECT_NEAR(actual.toY, expected.toY, 0.0015) << what;
}

} // namespace

TEST(PlateProgram, ATextBlockPutsItsReferencePointOnAt) {
    // One line "WW", 10 mm high: the bars engrave x 1..9 and 11..19 of the line, y 1 above its
    // baseline; the line's cell is 0..10 high, so its middle is 5 above the baseline.
    const struct {
        const char* keys;
        std::vector<Bar> bars;
    } cases[] = {
        {R"("align": "left")", {{30, 16, 38, 16}, {40, 16, 48, 16}}},
        {R"("align": "center")", {{21, 16, 29, 16}, {31, 16, 39, 16}}},
        {R"("align": "right")", {{12, 16, 20, 16}, {22, 16, 30, 16}}},
        // Turned about `at` by a quarter: the line runs up.
        {R"("rotate": 90)", {{34, 11, 34, 19}, {34, 21, 34, 29}}},
        // Half as wide: the bars and the advance shrink, the centre stays.
        {R"("width_factor": 0.5)", {{25.5, 16, 29.5, 16}, {30.5, 16, 34.5, 16}}},
        // Scaled down about `at` to the box's 9 mm: every length halves.
        {R"("fit": [9, 100])", {{25.5, 18, 29.5, 18}, {30.5, 18, 34.5, 18}}},
        // Never scaled up.
        {R"("fit": [100, 100])", {{21, 16, 29, 16}, {31, 16, 39, 16}}},
    };
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"height": 10, "elements": [{"text": "WW", "at": [30, 20], )") + c.keys +
            "}]}";
        EXPECT_EQ(barsOf(pointsOf(json)), c.bars) << c.keys;
    }
}

TEST(PlateProgram, ArcTextStandsUprightOnItsTangentsEvenlySpread) {
    // T's bar runs up the character's middle, 4 mm either side of its box's centre.
    const struct {
        double from;
        double to;
        double firstAngle;
        double outward; // +1: the tops point away from the centre
    } cases[] = {
        {150, 30, 150, 1},   // along the top, read clockwise
        {210, 330, 210, -1}, // along the bottom, read counter-clockwise
    };
    for (const auto& c : cases) {
        const std::string json = R"({"height": 10, "elements": [{"text": "TTT", "at": [5, -5],
            "arc": {"radius": 30, "from": )" +
                                 std::to_string(c.from) + R"(, "to": )" + std::to_string(c.to) +
                                 "}}]}";
        const std::vector<Bar> bars = barsOf(pointsOf(json));
        ASSERT_EQ(bars.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const double angle = (c.firstAngle + (c.to - c.from) / 2 * i) * std::numbers::pi / 180;
            const double cx = 5 + 30 * std::cos(angle);
            const double cy = -5 + 30 * std::sin(angle);
            const double ux = c.outward * std::cos(angle);
            const double uy = c.outward * std::sin(angle);
            expectNear(bars[static_cast<std::size_t>(i)],
                       {static_cast<float>(cx - 4 * ux), static_cast<float>(cy - 4 * uy),
                        static_cast<float>(cx + 4 * ux), static_cast<float>(cy + 4 * uy)},
                       std::to_string(c.from) + " character " + std::to_string(i));
        }
    }
}

TEST(PlateProgram, OverlappingArcTextIsRefusedWithASpreadAndAWidthFactorThatFit) {
    const auto arc = [](double from, double to, double widthFactor) {
        return layoutOf(R"({"height": 10, "elements": [{"circle": {"radius": 30}},
            {"text": "WWWWW", "width_factor": )" +
                        std::to_string(widthFactor) + R"(, "arc": {"radius": 20, "from": )" +
                        std::to_string(from) + R"(, "to": )" + std::to_string(to) + "}}]}");
    };
    const glyphmill::PlateBuild refused = build(arc(120, 60, 1));
    ASSERT_EQ(refused.outcome, GenerateOutcome::BadValue);
    ASSERT_TRUE(refused.programs.empty());
    EXPECT_EQ(refused.message.rfind("element 2: neighbouring characters overlap", 0), 0u)
        << refused.message;
    // The spread and the width factor the message names fit; a little less spread or a little
    // more width does not.
    double spread = 0;
    double widthFactor = 0;
    const std::size_t at = refused.message.find("at least ");
    ASSERT_NE(at, std::string::npos) << refused.message;
    spread = std::stod(refused.message.substr(at + 9));
    widthFactor = std::stod(refused.message.substr(refused.message.rfind(' ') + 1));
    EXPECT_GT(spread, 60);
    EXPECT_LT(widthFactor, 1);
    EXPECT_EQ(build(arc(90 + spread / 2, 90 - spread / 2, 1)).outcome, GenerateOutcome::Written);
    EXPECT_EQ(build(arc(90 + spread / 2 - 0.2, 90 - spread / 2 + 0.2, 1)).outcome,
              GenerateOutcome::BadValue);
    EXPECT_EQ(build(arc(120, 60, widthFactor)).outcome, GenerateOutcome::Written);
    EXPECT_EQ(build(arc(120, 60, widthFactor + 0.02)).outcome, GenerateOutcome::BadValue);
    // Characters taller than the radius leave no room at all.
    const glyphmill::PlateBuild tooSmall = build(layoutOf(
        R"({"height": 10, "elements": [{"text": "WW", "arc": {"radius": 4, "from": 180, "to": 0}}]})"));
    EXPECT_EQ(tooSmall.outcome, GenerateOutcome::BadValue);
    EXPECT_NE(tooSmall.message.find("\"arc.radius\""), std::string::npos) << tooSmall.message;
}

TEST(PlateProgram, TheWholePlateIsMirroredAndTurned) {
    const std::string elements = R"("elements": [{"text": "WT", "at": [7, 3]},
        {"rectangle": {"size": [40, 20], "corner": 3}}, {"star": {"radius": 6, "fill": 1}},
        {"line": {"from": [1, 2], "to": [3, 5]}}])";
    const std::vector<EngravingPoint> plain = pointsOf("{" + elements + "}");
    const struct {
        const char* keys;
        EngravingPoint (*meant)(const EngravingPoint&);
    } cases[] = {
        {R"("mirror": true,)",
         [](const EngravingPoint& p) {
             return EngravingPoint{-p.x, p.y, p.pen};
         }},
        {R"("rotate": 90,)",
         [](const EngravingPoint& p) {
             return EngravingPoint{-p.y, p.x, p.pen};
         }},
        {R"("rotate": -90, "mirror": true,)",
         [](const EngravingPoint& p) {
             return EngravingPoint{p.y, p.x, p.pen};
         }},
    };
    for (const auto& c : cases) {
        const std::vector<EngravingPoint> moved =
            pointsOf(std::string("{") + c.keys + elements + "}");
        ASSERT_EQ(moved.size(), plain.size()) << c.keys;
        for (std::size_t j = 0; j < plain.size(); ++j) {
            const EngravingPoint meant = c.meant(plain[j]);
            ASSERT_NEAR(moved[j].x, meant.x, 0.0011) << c.keys << " point " << j;
            ASSERT_NEAR(moved[j].y, meant.y, 0.0011) << c.keys << " point " << j;
            ASSERT_EQ(moved[j].pen, meant.pen) << c.keys << " point " << j;
        }
    }
}

TEST(PlateProgram, SerialNumbersMakeOneProgramEachOrOneGrid) {
    PlateLayout layout = layoutOf(R"({"serial": {"from": 8, "to": 10, "digits": 3},
        "elements": [{"text": "W{serial}", "at": [0, 0]}]})");
    // The known font has neither 0, 1, 8 nor 9: the first missing character is named by element.
    const glyphmill::PlateBuild missing = build(layout);
    EXPECT_EQ(missing.outcome, GenerateOutcome::NotFound);
    EXPECT_EQ(missing.message.rfind("element 1: ", 0), 0u) << missing.message;

    // Each program equals the plate written with its number in place.
    const auto numbered = [](const char* text) {
        return layoutOf(std::string(R"({"elements": [{"text": ")") + text + R"("}]})");
    };
    // Digits are not in the known font: replace them with letters of it for the comparison.
    layout = layoutOf(R"({"serial": {"from": 1, "to": 2}, "elements": [{"text": "W{serial}"}]})");
    const glyphmill::PlateBuild each = glyphmill::buildPlatePrograms(
        layout, "known.shp", [](const std::filesystem::path&, std::u32string_view wanted) {
            EXPECT_EQ(wanted, U"12W"); // every plate's characters, each once
            struct Digits final : glyphmill::GlyphSource {
                KnownGlyphs known;
                std::optional<double> characterHeight() const override { return 10; }
                glyphmill::GlyphFound findGlyph(char32_t c) override {
                    return known.findGlyph(c == U'1' ? U'N' : c == U'2' ? U'T' : c);
                }
            };
            return std::make_unique<Digits>();
        });
    ASSERT_EQ(each.outcome, GenerateOutcome::Written) << each.message;
    ASSERT_EQ(each.programs.size(), 2u);
    EXPECT_EQ(each.programs[0].serial, 1);
    EXPECT_EQ(each.programs[1].serial, 2);
    EXPECT_EQ(each.programs[0].programText, build(numbered("WN")).programs[0].programText);
    EXPECT_EQ(each.programs[1].programText, build(numbered("WT")).programs[0].programText);

    // On a grid of two columns every plate is the first moved by its column and row.
    const glyphmill::PlateBuild grid = build(layoutOf(
        R"({"serial": {"from": 1, "to": 3, "grid": {"columns": 2, "pitch": [50, 30]}},
            "elements": [{"text": "WT"}, {"circle": {"radius": 12}}]})"));
    ASSERT_EQ(grid.outcome, GenerateOutcome::Written) << grid.message;
    ASSERT_EQ(grid.programs.size(), 1u);
    EXPECT_EQ(grid.programs[0].serial, std::nullopt);
    const std::vector<EngravingPoint> one =
        pointsOf(R"({"elements": [{"text": "WT"}, {"circle": {"radius": 12}}]})");
    const std::vector<Bar> bars = barsOf(grid.programs[0].points);
    const std::vector<Bar> plate = barsOf(one);
    ASSERT_EQ(bars.size(), 3 * plate.size());
    const float offsets[3][2] = {{0, 0}, {50, 0}, {0, -30}};
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t j = 0; j < plate.size(); ++j) {
            const Bar& p = plate[j];
            expectNear(bars[k * plate.size() + j],
                       {p.fromX + offsets[k][0], p.fromY + offsets[k][1], p.toX + offsets[k][0],
                        p.toY + offsets[k][1]},
                       "plate " + std::to_string(k));
        }
    }
}

TEST(PlateProgram, TheToolIsLiftedBetweenEveryPathAndTheProgramIsInMillimetres) {
    const glyphmill::PlateBuild built = build(layoutOf(
        R"({"depth": 0.2, "safe": 3, "feed": 250, "elements": [{"text": "WT"},
            {"circle": {"radius": 12, "inner": 1}}, {"line": {"from": [0, 0], "to": [5, 5]}}]})"));
    ASSERT_EQ(built.outcome, GenerateOutcome::Written) << built.message;
    const std::string& program = built.programs[0].programText;
    EXPECT_EQ(program.rfind("N0 G90 G21 G01 ", 0), 0u) << program.substr(0, 40);
    EXPECT_NE(program.find(" Z3 F250\r\n"), std::string::npos);
    EXPECT_NE(program.find(" Z-0.2\r\n"), std::string::npos);
    // Every engraved move stays on one path: the circles' moves are 12 or 11 from the centre,
    // the line's on the diagonal, the letters' within their cells.
    const std::vector<glyphmill::ProgramMove> moves =
        glyphmill::planEngravingMoves(built.programs[0].points);
    const auto pathOf = [](const glyphmill::ProgramMove& m) {
        const double r = std::hypot(m.x, m.y);
        if (std::abs(r - 12) < 0.002) {
            return 1;
        }
        if (std::abs(r - 11) < 0.002) {
            return 2;
        }
        if (std::abs(m.x - m.y) < 0.002 && m.x >= 0 && m.x <= 5) {
            return 3;
        }
        return 0;
    };
    int engraved = 0;
    for (std::size_t j = 1; j < moves.size(); ++j) {
        if (moves[j - 1].engraving && moves[j].engraving) {
            ++engraved;
            EXPECT_EQ(pathOf(moves[j - 1]), pathOf(moves[j])) << "move " << j;
        }
    }
    EXPECT_GT(engraved, 100);
}

TEST(PlateShapes, CurvesStayWithinTheToleranceAndClose) {
    for (const double radius : {0.005, 1.0, 20.0, 500.0}) {
        const auto circle = glyphmill::drawCircle(radius);
        ASSERT_GE(circle.size(), 17u);
        EXPECT_EQ(circle.front().pen, glyphmill::PenUp);
        EXPECT_EQ(circle.back().x, circle.front().x);
        EXPECT_EQ(circle.back().y, circle.front().y);
        for (std::size_t j = 1; j < circle.size(); ++j) {
            EXPECT_EQ(circle[j].pen, glyphmill::PenDown);
            EXPECT_NEAR(std::hypot(circle[j].x, circle[j].y), radius, 1e-9);
            // The chord's middle is no further than the tolerance inside the circle.
            const double middle = std::hypot((circle[j].x + circle[j - 1].x) / 2,
                                             (circle[j].y + circle[j - 1].y) / 2);
            EXPECT_LE(radius - middle, std::max(glyphmill::kCurveTolerance, radius * 0.02));
        }
    }
    // The inner line of an ellipse keeps its distance from the ellipse everywhere.
    const auto inner = glyphmill::drawEllipse(40, 24, 1.5);
    for (const auto& p : inner) {
        double nearest = 1e9;
        for (int k = 0; k < 20000; ++k) {
            const double t = 2 * std::numbers::pi * k / 20000;
            nearest = std::min(nearest, std::hypot(p.x - 20 * std::cos(t), p.y - 12 * std::sin(t)));
        }
        EXPECT_NEAR(nearest, 1.5, 0.002) << p.x << " " << p.y;
    }
    // A rounded rectangle spans its size.
    const auto rectangle = glyphmill::drawRectangle(30, 10, 2);
    double right = 0;
    double top = 0;
    for (const auto& p : rectangle) {
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(right, 15, 1e-9);
    EXPECT_NEAR(top, 5, 1e-9);
}

TEST(PlateShapes, AStarPointsUpAndItsFillStaysInside) {
    const glyphmill::PlatePaths star = glyphmill::drawStar(10, 0.5);
    const auto& outline = star.front();
    ASSERT_EQ(outline.size(), 11u);
    EXPECT_NEAR(outline[0].x, 0, 1e-12);
    EXPECT_NEAR(outline[0].y, 10, 1e-12);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_NEAR(std::hypot(outline[k].x, outline[k].y), k % 2 == 0 ? 10 : 3.82, 1e-9) << k;
    }
    // Even-odd: a point is inside when a ray to the right crosses the outline an odd number of
    // times.
    const auto inside = [&](double x, double y) {
        bool in = false;
        for (std::size_t j = 1; j < outline.size(); ++j) {
            const auto& p = outline[j - 1];
            const auto& q = outline[j];
            if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)) {
                in = !in;
            }
        }
        return in;
    };
    std::set<double> rows;
    for (std::size_t k = 1; k < star.size(); ++k) {
        ASSERT_EQ(star[k].size(), 2u);
        const auto& a = star[k][0];
        const auto& b = star[k][1];
        EXPECT_EQ(a.y, b.y);
        rows.insert(a.y);
        EXPECT_TRUE(inside((a.x + b.x) / 2, a.y)) << a.x << " " << b.x << " " << a.y;
    }
    // Rows every 0.5 from the lowest points (at -8.09) to below the top.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(glyphmill::countStarFillLines(10, 0.5)));
    EXPECT_EQ(*rows.begin(), -8);
    EXPECT_EQ(*rows.rbegin(), 9.5);
}
