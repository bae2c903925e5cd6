// Layout files read into values, and their refusals.
#include "glyphmill/plate_layout.hpp"

#include "support/error.hpp"

#include <gtest/gtest.h>

#include <string>

using glyphmill::PlateLayout;
using glyphmill::PlatePoint;

namespace {

PlateLayout read(const std::string& json) {
    return glyphmill::readPlateLayout(json, "/plates");
}

std::string refusal(const std::string& json) {
    try {
        read(json);
    } catch (const support::Error& error) {
        EXPECT_EQ(error.kind(), support::ErrorKind::InvalidArgument);
        return error.what();
    }
    return "(taken)";
}

std::string withElement(const std::string& element) {
    return R"({"elements": [{"circle": {"radius": 5}}, )" + element + "]}";
}

} // namespace

TEST(PlateLayout, ReadsEveryKindOfElementWithItsDefaults) {
    const PlateLayout layout = read(R"({
      "font": "fonts/seal.shp", "height": 7, "depth": 0.2, "safe": 2, "feed": 300,
      "mirror": true, "rotate": 15,
      "serial": {"from": 3, "to": 9, "digits": 4, "grid": {"columns": 2, "pitch": [70, 40]}},
      "elements": [
        {"text": "铭牌\n{serial}", "at": [1, 2], "align": "left", "height": 5, "spacing": 0.5,
         "line_spacing": 1, "vertical": true, "width_factor": 0.8, "rotate": 30, "fit": [60, 20],
         "font": "/fonts/other.shp"},
        {"text": "印章", "arc": {"radius": 20, "from": 150, "to": 30}},
        {"circle": {"radius": 20, "inner": 1.2}, "at": [3, 4]},
        {"ellipse": {"size": [40, 30]}},
        {"rectangle": {"size": [80, 40], "corner": 4, "inner": 1}},
        {"star": {"radius": 6, "fill": 0.4}},
        {"line": {"from": [-1, 0], "to": [1, 0.5]}}
      ]})");
    EXPECT_EQ(layout.font, std::filesystem::path("/plates/fonts/seal.shp"));
    EXPECT_EQ(layout.height, 7);
    EXPECT_EQ(layout.depth, 0.2f);
    EXPECT_EQ(layout.safe, 2.0f);
    EXPECT_EQ(layout.feed, 300.0f);
    EXPECT_TRUE(layout.mirror);
    EXPECT_EQ(layout.rotate, 15);
    ASSERT_TRUE(layout.serial && layout.serial->grid);
    EXPECT_EQ(layout.serial->from, 3);
    EXPECT_EQ(layout.serial->to, 9);
    EXPECT_EQ(layout.serial->digits, 4);
    EXPECT_EQ(layout.serial->grid->columns, 2);
    EXPECT_EQ(layout.serial->grid->pitch, (PlatePoint{70, 40}));
    ASSERT_EQ(layout.elements.size(), 7u);

    const auto& block = std::get<glyphmill::TextElement>(layout.elements[0]);
    EXPECT_EQ(block.look.text, U"铭牌\n{serial}");
    EXPECT_EQ(block.at, (PlatePoint{1, 2}));
    EXPECT_EQ(block.align, glyphmill::TextAlign::Left);
    EXPECT_EQ(block.look.height, 5.0);
    EXPECT_EQ(block.spacing, 0.5);
    EXPECT_EQ(block.lineSpacing, 1);
    EXPECT_TRUE(block.vertical);
    EXPECT_EQ(block.look.widthFactor, 0.8);
    EXPECT_EQ(block.rotate, 30);
    EXPECT_EQ(block.fit, (PlatePoint{60, 20}));
    EXPECT_EQ(block.look.font, std::filesystem::path("/fonts/other.shp"));

    const auto& arc = std::get<glyphmill::ArcTextElement>(layout.elements[1]);
    EXPECT_EQ(arc.radius, 20);
    EXPECT_EQ(arc.from, 150);
    EXPECT_EQ(arc.to, 30);
    EXPECT_EQ(arc.at, (PlatePoint{0, 0}));
    EXPECT_EQ(arc.look.height, std::nullopt); // the plate's
    EXPECT_EQ(arc.look.widthFactor, 1);

    EXPECT_EQ(std::get<glyphmill::CircleElement>(layout.elements[2]).inner, 1.2);
    EXPECT_EQ(std::get<glyphmill::CircleElement>(layout.elements[2]).at, (PlatePoint{3, 4}));
    EXPECT_EQ(std::get<glyphmill::EllipseElement>(layout.elements[3]).inner, std::nullopt);
    EXPECT_EQ(std::get<glyphmill::RectangleElement>(layout.elements[4]).corner, 4);
    EXPECT_EQ(std::get<glyphmill::StarElement>(layout.elements[5]).fill, 0.4);
    EXPECT_EQ(std::get<glyphmill::LineElement>(layout.elements[6]).to, (PlatePoint{1, 0.5}));

    const PlateLayout plain = read(R"({"elements": [{"text": "中"}]})");
    EXPECT_EQ(plain.font, std::nullopt);
    EXPECT_EQ(plain.height, 10);
    EXPECT_EQ(plain.depth, 0.5f);
    EXPECT_EQ(plain.safe, 0.5f);
    EXPECT_EQ(plain.feed, std::nullopt);
    EXPECT_FALSE(plain.mirror);
    EXPECT_EQ(std::get<glyphmill::TextElement>(plain.elements[0]).align,
              glyphmill::TextAlign::Center);
}

TEST(PlateLayout, RefusesNamingTheKeyAndTheElement) {
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {withElement(R"({"text": ""})"), R"(element 2: "text" is empty)"},
        {withElement(R"({"text": 5})"), R"(element 2: "text" wants a text)"},
        {withElement(R"({"text": "中", "colour": "red"})"), R"(element 2: unknown key "colour")"},
        {withElement(R"({"text": "中", "height": 0})"),
         R"(element 2: "height" wants a positive number)"},
        {withElement(R"({"text": "中", "width_factor": -1})"),
         R"(element 2: "width_factor" wants a positive number)"},
        {withElement(R"({"text": "中", "align": "middle"})"),
         R"(element 2: "align" wants left, center or right)"},
        {withElement(R"({"text": "中", "vertical": 1})"),
         R"(element 2: "vertical" wants true or false)"},
        {withElement(R"({"text": "中", "at": [1]})"), R"(element 2: "at" wants a point [x, y])"},
        {withElement(R"({"text": "中", "fit": [10, 0]})"),
         R"(element 2: "fit" wants two positive numbers [w, h])"},
        {withElement(R"({"text": "中", "line_spacing": -1})"),
         R"(element 2: "line_spacing" wants a number not below 0)"},
        {withElement(R"({"text": "中", "arc": {"radius": 5, "from": 90}})"),
         R"(element 2: "arc.to" wants an angle in degrees)"},
        {withElement(R"({"text": "中", "arc": {"radius": 5, "from": 9, "to": 0, "r": 1}})"),
         R"(element 2: unknown key "arc.r")"},
        {withElement(R"({"circle": {"radius": "5"}})"),
         R"(element 2: "circle.radius" wants a positive number)"},
        {withElement(R"({"circle": {"radius": 5, "inner": 5}})"),
         R"(element 2: "circle.inner" wants a number below the radius)"},
        {withElement(R"({"circle": {"radius": 5}, "star": {"radius": 2}})"),
         R"(element 2: unknown key "star")"},
        {withElement(R"({"circle": 5})"), R"(element 2: "circle" wants an object {…})"},
        {withElement(R"({"ellipse": {"size": [10, -2]}})"),
         R"(element 2: "ellipse.size" wants two positive numbers [w, h])"},
        {withElement(R"({"ellipse": {"size": [40, 20], "inner": 5}})"),
         R"(element 2: "ellipse.inner" wants a number below the tightest bend)"},
        {withElement(R"({"rectangle": {"size": [10, 4], "corner": 2.5}})"),
         R"(element 2: "rectangle.corner" wants a radius not above half the shorter side)"},
        {withElement(R"({"rectangle": {"size": [10, 4], "inner": 2}})"),
         R"(element 2: "rectangle.inner" wants a number below half the shorter side)"},
        {withElement(R"({"star": {"radius": 0}})"),
         R"(element 2: "star.radius" wants a positive number)"},
        {withElement(R"({"star": {"radius": 10, "fill": 0.0001}})"),
         R"(element 2: "star.fill" wants lines at most 10000)"},
        {withElement(R"({"line": {"from": [0, 0], "to": "1,1"}})"),
         R"(element 2: "line.to" wants a point [x, y])"},
        {withElement(R"({"at": [0, 0]})"), "element 2: has none of the keys"},
        {withElement(R"([1, 2])"), "element 2: is not an object"},
        {R"({"elements": []})", R"(layout: "elements" wants a list of one or more elements)"},
        {R"({"elements": [{"text": "中"}], "size": 3})", R"(layout: unknown key "size")"},
        {R"({"elements": [{"text": "中"}], "height": -2})",
         R"(layout: "height" wants a positive number)"},
        {R"({"elements": [{"text": "中"}], "feed": 1e300})",
         R"(layout: "feed" wants a positive number within single precision)"},
        {R"({"elements": [{"text": "中"}], "mirror": "yes"})",
         R"(layout: "mirror" wants true or false)"},
        {R"({"elements": [{"text": "中"}], "serial": {"from": 5, "to": 4}})",
         R"(layout: "serial.to" wants a number not below "from")"},
        {R"({"elements": [{"text": "中"}], "serial": {"from": 1.5}})",
         R"(layout: "serial.from" wants a whole number not below 0)"},
        {R"({"elements": [{"text": "中"}], "serial": {"to": 20000}})",
         R"(layout: "serial.to" wants at most 10000 plates)"},
        {R"({"elements": [{"text": "中"}], "serial": {"digits": 0}})",
         R"(layout: "serial.digits" wants a whole number from 1)"},
        {R"({"elements": [{"text": "中"}], "serial": {"grid": {"pitch": [1, 1]}}})",
         R"(layout: "serial.grid.columns" wants a whole number from 1)"},
        {R"({"elements": [{"text": "中"}], )", "not a layout file (JSON)"},
        {R"(["a"])", "layout: is not an object"},
    };
    for (const auto& c : cases) {
        const std::string message = refusal(c.json);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.json << "\n" << message;
    }
}

TEST(PlateLayout, SerialTextsArePaddedToTheirDigitsButNeverCut) {
    EXPECT_EQ(glyphmill::serialText(7, 4), "0007");
    EXPECT_EQ(glyphmill::serialText(12345, 4), "12345");
    EXPECT_EQ(glyphmill::serialText(0, 1), "0");
}
