#include "glyphmill/plate_layout.hpp"

#include "glyphmill/plate_shapes.hpp"

#include "support/error.hpp"
#include "support/program_arguments.hpp"
#include "support/text_codec.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace glyphmill {
namespace {

using nlohmann::json;

// A fill finer than this is a slip, not a star: it would take hours of engraving lines.
constexpr long long kMaxFillLines = 10000;

[[noreturn]] void refuse(const std::string& where, const std::string& detail) {
    throw support::Error(support::ErrorKind::InvalidArgument,
                         where.empty() ? detail : where + ": " + detail);
}

// One JSON object of the file: its values taken by key, every key taken once, and what is left
// over refused as unknown. `where` names the element ("element 3") and `prefix` the enclosing key
// ("circle.") in messages.
class ObjectReader {
  public:
    ObjectReader(const json& object, std::string where, std::string prefix,
                 const std::filesystem::path& folder)
        : object_(object), where_(std::move(where)), prefix_(std::move(prefix)), folder_(folder) {
        if (!object_.is_object()) {
            fail(prefix_.empty() ? "is not an object {…}" : "wants an object {…}");
        }
    }

    bool has(const std::string& key) const { return object_.contains(key); }

    [[noreturn]] void failKey(const std::string& key, const std::string& wanted) const {
        refuse(where_, "\"" + prefix_ + key + "\" wants " + wanted);
    }
    [[noreturn]] void fail(const std::string& detail) const {
        refuse(where_,
               (prefix_.empty() ? "" : "\"" + prefix_.substr(0, prefix_.size() - 1) + "\" ") +
                   detail);
    }

    const json* take(const std::string& key) {
        taken_.insert(key);
        const auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

    double number(const std::string& key, double fallback) {
        return optionalNumber(key).value_or(fallback);
    }
    std::optional<double> optionalNumber(const std::string& key,
                                         const std::string& wanted = "a number") {
        const json* value = take(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            failKey(key, wanted);
        }
        return value->get<double>();
    }
    double positive(const std::string& key, std::optional<double> fallback = std::nullopt) {
        const std::optional<double> value = optionalPositive(key);
        if (!value && !fallback) {
            failKey(key, "a positive number");
        }
        return value ? *value : *fallback;
    }
    std::optional<double> optionalPositive(const std::string& key) {
        const std::optional<double> value = optionalNumber(key, "a positive number");
        if (value && !(*value > 0)) {
            failKey(key, "a positive number");
        }
        return value;
    }
    double notNegative(const std::string& key) {
        const double value = optionalNumber(key, "a number not below 0").value_or(0);
        if (!(value >= 0)) {
            failKey(key, "a number not below 0");
        }
        return value;
    }
    // Heights and feeds are written as they are given, in single precision like every number of
    // the program.
    std::optional<float> positiveSingle(const std::string& key) {
        const std::optional<double> value = optionalPositive(key);
        if (!value) {
            return std::nullopt;
        }
        const auto single = static_cast<float>(*value);
        if (!(single > 0) || !std::isfinite(single)) {
            failKey(key, "a positive number within single precision");
        }
        return single;
    }
    long long whole(const std::string& key, long long fallback, long long least) {
        const json* value = take(key);
        if (value == nullptr) {
            return fallback;
        }
        const double number = value->is_number() ? value->get<double>() : -1;
        if (!value->is_number() || number != std::floor(number) || number < least ||
            number > 1e15) {
            failKey(key, least == 0 ? "a whole number not below 0" : "a whole number from 1");
        }
        return static_cast<long long>(number);
    }
    bool flag(const std::string& key) {
        const json* value = take(key);
        if (value == nullptr) {
            return false;
        }
        if (!value->is_boolean()) {
            failKey(key, "true or false");
        }
        return value->get<bool>();
    }
    std::optional<PlatePoint> optionalPair(const std::string& key, bool positiveValues = false) {
        const json* value = take(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        const char* wanted = positiveValues ? "two positive numbers [w, h]" : "a point [x, y]";
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
            !(*value)[1].is_number()) {
            failKey(key, wanted);
        }
        const PlatePoint point{(*value)[0].get<double>(), (*value)[1].get<double>()};
        if (!std::isfinite(point.x) || !std::isfinite(point.y) ||
            (positiveValues && !(point.x > 0 && point.y > 0))) {
            failKey(key, wanted);
        }
        return point;
    }
    PlatePoint pair(const std::string& key, bool positiveValues = false) {
        const std::optional<PlatePoint> value = optionalPair(key, positiveValues);
        if (!value) {
            failKey(key, positiveValues ? "two positive numbers [w, h]" : "a point [x, y]");
        }
        return *value;
    }
    std::u32string text(const std::string& key) {
        const json* value = take(key);
        if (value == nullptr || !value->is_string()) {
            failKey(key, "a text");
        }
        std::u32string text = support::decodeUtf8(value->get<std::string>());
        if (text.empty()) {
            fail("\"" + prefix_ + key + "\" is empty");
        }
        return text;
    }
    std::optional<std::filesystem::path> font(const std::string& key) {
        const json* value = take(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_string() || value->get<std::string>().empty()) {
            failKey(key, "a font file");
        }
        return folder_ / support::pathFromUtf8(value->get<std::string>());
    }
    ObjectReader object(const std::string& key) {
        const json* value = take(key);
        static const json kMissing;
        return ObjectReader(value == nullptr ? kMissing : *value, where_, prefix_ + key + ".",
                            folder_);
    }

    // Every key of the object must have been taken.
    void finish() const {
        for (const auto& [key, value] : object_.items()) {
            if (!taken_.contains(key)) {
                refuse(where_, "unknown key \"" + prefix_ + key + "\"");
            }
        }
    }

  private:
    const json& object_;
    std::string where_;
    std::string prefix_;
    const std::filesystem::path& folder_;
    std::set<std::string> taken_;
};

TextLook readLook(ObjectReader& element) {
    TextLook look;
    look.text = element.text("text");
    look.height = element.optionalPositive("height");
    look.widthFactor = element.positive("width_factor", 1.0);
    look.font = element.font("font");
    return look;
}

support::GcodeDialect readDialect(ObjectReader& plate) {
    const json* value = plate.take("dialect");
    if (value == nullptr) {
        return support::classicDialect();
    }
    const support::GcodeDialect* dialect =
        value->is_string() ? support::findGcodeDialect(value->get<std::string>()) : nullptr;
    if (dialect == nullptr) {
        plate.failKey("dialect", support::listGcodeDialectNames());
    }
    return *dialect;
}

TextAlign readAlign(ObjectReader& element) {
    const json* value = element.take("align");
    if (value == nullptr) {
        return TextAlign::Center;
    }
    const std::string name = value->is_string() ? value->get<std::string>() : "";
    if (name == "left") {
        return TextAlign::Left;
    }
    if (name == "center") {
        return TextAlign::Center;
    }
    if (name != "right") {
        element.failKey("align", "left, center or right");
    }
    return TextAlign::Right;
}

PlateElement readText(ObjectReader& element) {
    if (element.has("arc")) {
        ArcTextElement arc;
        arc.look = readLook(element);
        arc.at = element.optionalPair("at").value_or(PlatePoint{});
        ObjectReader circle = element.object("arc");
        arc.radius = circle.positive("radius");
        arc.from = circle.optionalNumber("from", "an angle in degrees").value_or(0);
        arc.to = circle.optionalNumber("to", "an angle in degrees").value_or(0);
        if (!circle.has("from") || !circle.has("to")) {
            circle.failKey(circle.has("from") ? "to" : "from", "an angle in degrees");
        }
        circle.finish();
        return arc;
    }
    TextElement block;
    block.look = readLook(element);
    block.at = element.optionalPair("at").value_or(PlatePoint{});
    block.align = readAlign(element);
    block.spacing = element.number("spacing", 0);
    block.lineSpacing = element.notNegative("line_spacing");
    block.vertical = element.flag("vertical");
    block.rotate = element.number("rotate", 0);
    block.fit = element.optionalPair("fit", true);
    return block;
}

std::optional<double> readInner(ObjectReader& frame) {
    return frame.optionalPositive("inner");
}

PlateElement readCircle(ObjectReader& element) {
    CircleElement circle;
    circle.at = element.optionalPair("at").value_or(PlatePoint{});
    ObjectReader frame = element.object("circle");
    circle.radius = frame.positive("radius");
    circle.inner = readInner(frame);
    if (circle.inner && !(*circle.inner < circle.radius)) {
        frame.failKey("inner", "a number below the radius");
    }
    frame.finish();
    return circle;
}

PlateElement readEllipse(ObjectReader& element) {
    EllipseElement ellipse;
    ellipse.at = element.optionalPair("at").value_or(PlatePoint{});
    ObjectReader frame = element.object("ellipse");
    ellipse.size = frame.pair("size", true);
    ellipse.inner = readInner(frame);
    // Further in than the ellipse's tightest bend, the parallel line would cross itself.
    const double a = std::max(ellipse.size.x, ellipse.size.y) / 2;
    const double b = std::min(ellipse.size.x, ellipse.size.y) / 2;
    if (ellipse.inner && !(*ellipse.inner < b * b / a)) {
        frame.failKey("inner", "a number below the tightest bend's radius (half the short axis "
                               "squared over half the long one)");
    }
    frame.finish();
    return ellipse;
}

PlateElement readRectangle(ObjectReader& element) {
    RectangleElement rectangle;
    rectangle.at = element.optionalPair("at").value_or(PlatePoint{});
    ObjectReader frame = element.object("rectangle");
    rectangle.size = frame.pair("size", true);
    rectangle.corner = frame.notNegative("corner");
    const double half = std::min(rectangle.size.x, rectangle.size.y) / 2;
    if (rectangle.corner > half) {
        frame.failKey("corner", "a radius not above half the shorter side");
    }
    rectangle.inner = readInner(frame);
    if (rectangle.inner && !(*rectangle.inner < half)) {
        frame.failKey("inner", "a number below half the shorter side");
    }
    frame.finish();
    return rectangle;
}

PlateElement readStar(ObjectReader& element) {
    StarElement star;
    star.at = element.optionalPair("at").value_or(PlatePoint{});
    ObjectReader shape = element.object("star");
    star.radius = shape.positive("radius");
    star.fill = shape.optionalPositive("fill");
    if (star.fill && countStarFillLines(star.radius, *star.fill) > kMaxFillLines) {
        shape.failKey("fill", "lines at most " + std::to_string(kMaxFillLines) +
                                  " across the star (a larger distance)");
    }
    shape.finish();
    return star;
}

PlateElement readLine(ObjectReader& element) {
    LineElement line;
    ObjectReader ends = element.object("line");
    line.from = ends.pair("from");
    line.to = ends.pair("to");
    ends.finish();
    return line;
}

// Each kind of element is known by one key of its own.
struct ElementKind {
    const char* key;
    PlateElement (*read)(ObjectReader&);
};
constexpr ElementKind kElementKinds[] = {
    {"text", readText},           {"circle", readCircle}, {"ellipse", readEllipse},
    {"rectangle", readRectangle}, {"star", readStar},     {"line", readLine},
};

PlateElement readElement(const json& value, std::size_t number,
                         const std::filesystem::path& folder) {
    ObjectReader element(value, elementName(number), "", folder);
    for (const ElementKind& kind : kElementKinds) {
        if (element.has(kind.key)) {
            PlateElement read = kind.read(element);
            element.finish();
            return read;
        }
    }
    element.fail("has none of the keys \"text\", \"circle\", \"ellipse\", \"rectangle\", "
                 "\"star\", \"line\"");
}

SerialNumbers readSerial(ObjectReader& plate) {
    ObjectReader serial = plate.object("serial");
    SerialNumbers numbers;
    numbers.from = serial.whole("from", 1, 0);
    numbers.to = serial.whole("to", numbers.from, 0);
    if (numbers.to < numbers.from) {
        serial.failKey("to", "a number not below \"from\"");
    }
    if (numbers.to - numbers.from + 1 > kMaxSerialPlates) {
        serial.failKey("to", "at most " + std::to_string(kMaxSerialPlates) + " plates");
    }
    numbers.digits = static_cast<int>(serial.whole("digits", 1, 1));
    if (numbers.digits > 18) {
        serial.failKey("digits", "at most 18 digits");
    }
    if (serial.has("grid")) {
        ObjectReader grid = serial.object("grid");
        SerialGrid placed;
        placed.columns = static_cast<int>(
            std::min<long long>(grid.whole("columns", 0, 1), std::numeric_limits<int>::max()));
        if (!grid.has("columns")) {
            grid.failKey("columns", "a whole number from 1");
        }
        placed.pitch = grid.pair("pitch");
        grid.finish();
        numbers.grid = placed;
    }
    serial.finish();
    return numbers;
}

} // namespace

PlateLayout readPlateLayout(std::string_view text, const std::filesystem::path& folder) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        refuse("", std::string("not a layout file (JSON): ") + error.what());
    }
    ObjectReader plate(document, "layout", "", folder);
    PlateLayout layout;
    layout.font = plate.font("font");
    layout.height = plate.positive("height", 10.0);
    layout.depth = plate.positiveSingle("depth").value_or(0.5f);
    layout.safe = plate.positiveSingle("safe").value_or(0.5f);
    layout.feed = plate.positiveSingle("feed");
    layout.dialect = readDialect(plate);
    layout.mirror = plate.flag("mirror");
    layout.rotate = plate.number("rotate", 0);
    if (plate.has("serial")) {
        layout.serial = readSerial(plate);
    }
    const json* elements = plate.take("elements");
    if (elements == nullptr || !elements->is_array() || elements->empty()) {
        plate.failKey("elements", "a list of one or more elements [{…}, …]");
    }
    for (std::size_t k = 0; k < elements->size(); ++k) {
        layout.elements.push_back(readElement((*elements)[k], k + 1, folder));
    }
    plate.finish();
    return layout;
}

std::string elementName(std::size_t number) {
    return "element " + std::to_string(number);
}

std::string serialText(long long number, int digits) {
    std::string text = std::to_string(number);
    if (text.size() < static_cast<std::size_t>(digits)) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    return text;
}

} // namespace glyphmill
