#include "glyphmill/plate_document.hpp"

#include "support/error.hpp"
#include "support/gcode_dialect.hpp"
#include "support/number_format.hpp"
#include "support/number_text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace glyphmill {
namespace {

using nlohmann::json;

constexpr FormField kTextFields[] = {
    {"文字", "text", FieldKind::Text},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
    {"字高", "height", FieldKind::Optional},
    {"宽度系数", "width_factor", FieldKind::Positive, "1"},
    {"字距", "spacing", FieldKind::Number, "0"},
    {"行距", "line_spacing", FieldKind::NotNegative, "0"},
    {"旋转", "rotate", FieldKind::Number, "0"},
};
constexpr FormField kArcFields[] = {
    {"文字", "text", FieldKind::Text},
    {"半径", "arc.radius", FieldKind::Positive},
    {"起始角", "arc.from", FieldKind::Number},
    {"终止角", "arc.to", FieldKind::Number},
    {"字高", "height", FieldKind::Optional},
    {"宽度系数", "width_factor", FieldKind::Positive, "1"},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
};
constexpr FormField kCircleFields[] = {
    {"半径", "circle.radius", FieldKind::Positive},
    {"内圈距离", "circle.inner", FieldKind::Optional},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
};
constexpr FormField kEllipseFields[] = {
    {"宽", "ellipse.size.0", FieldKind::Positive},
    {"高", "ellipse.size.1", FieldKind::Positive},
    {"内圈距离", "ellipse.inner", FieldKind::Optional},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
};
constexpr FormField kRectangleFields[] = {
    {"宽", "rectangle.size.0", FieldKind::Positive},
    {"高", "rectangle.size.1", FieldKind::Positive},
    {"圆角半径", "rectangle.corner", FieldKind::NotNegative, "0"},
    {"内框距离", "rectangle.inner", FieldKind::Optional},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
};
constexpr FormField kStarFields[] = {
    {"半径", "star.radius", FieldKind::Positive},
    {"填充线距", "star.fill", FieldKind::Optional},
    {"X", "at.0", FieldKind::Number, "0"},
    {"Y", "at.1", FieldKind::Number, "0"},
};
constexpr FormField kLineFields[] = {
    {"起点X", "line.from.0", FieldKind::Number},
    {"起点Y", "line.from.1", FieldKind::Number},
    {"终点X", "line.to.0", FieldKind::Number},
    {"终点Y", "line.to.1", FieldKind::Number},
};

// An arc text is a text with an arc: it is told first.
constexpr ElementForm kElementForms[] = {
    {ElementKind::ArcText, "弧形文字", "arc",
     R"({"text": "弧形文字", "arc": {"radius": 15, "from": 150, "to": 30}, "at": [0, 0]})",
     kArcFields},
    {ElementKind::Text, "文字", "text", R"({"text": "文字", "at": [0, 0]})", kTextFields},
    {ElementKind::Circle, "圆形边框", "circle", R"({"circle": {"radius": 20}, "at": [0, 0]})",
     kCircleFields},
    {ElementKind::Ellipse, "椭圆边框", "ellipse",
     R"({"ellipse": {"size": [40, 30]}, "at": [0, 0]})", kEllipseFields},
    {ElementKind::Rectangle, "矩形边框", "rectangle",
     R"({"rectangle": {"size": [60, 30], "corner": 0}, "at": [0, 0]})", kRectangleFields},
    {ElementKind::Star, "五角星", "star", R"({"star": {"radius": 5}, "at": [0, 0]})", kStarFields},
    {ElementKind::Line, "直线", "line", R"({"line": {"from": [-10, 0], "to": [10, 0]}})",
     kLineFields},
};

constexpr FormField kPlateFields[] = {
    {"字库文件", "font", FieldKind::File},
    {"字高", "height", FieldKind::Positive, "10"},
    {"雕刻深度", "depth", FieldKind::Positive, "0.5"},
    {"安全高度", "safe", FieldKind::Positive, "0.5"},
    {"进给速度", "feed", FieldKind::Optional},
    {"镜像", "mirror", FieldKind::Flag},
    {"旋转", "rotate", FieldKind::Number, "0"},
    {"序号起", "serial.from", FieldKind::Optional},
    {"序号止", "serial.to", FieldKind::Optional},
    {"序号位数", "serial.digits", FieldKind::Optional},
    {"G代码格式", "dialect", FieldKind::Dialect, "classic"},
};

// The templates, the examples of the README in small.
constexpr const char* kRoundSeal = R"({"height": 6, "depth": 0.3, "mirror": true, "elements": [
  {"circle": {"radius": 20, "inner": 1.2}},
  {"text": "星光机械有限公司", "arc": {"radius": 14.5, "from": 190, "to": -10}, "width_factor": 0.8},
  {"star": {"radius": 6, "fill": 0.3}, "at": [0, 1]},
  {"text": "专用章", "at": [0, -10], "height": 4}]})";
constexpr const char* kOvalSeal = R"({"height": 4, "depth": 0.3, "mirror": true, "elements": [
  {"ellipse": {"size": [50, 34], "inner": 0.8}},
  {"text": "星光贸易有限公司", "arc": {"radius": 13, "from": 180, "to": 0}, "width_factor": 0.8},
  {"text": "1101080012345", "at": [0, -4.5], "height": 3, "width_factor": 0.8},
  {"text": "发票专用章", "at": [0, -10.5]}]})";
constexpr const char* kNameplate = R"({"height": 8, "depth": 0.2,
  "serial": {"from": 1, "to": 1, "digits": 4}, "elements": [
  {"rectangle": {"size": [80, 40], "corner": 4, "inner": 1}},
  {"text": "星光机械厂", "at": [0, 7]},
  {"line": {"from": [-35, -5], "to": [35, -5]}},
  {"text": "编号 No.{serial}", "at": [0, -12], "height": 6}]})";

json::json_pointer pointerOf(std::string_view key) {
    std::string path = "/";
    for (const char c : key) {
        path += c == '.' ? '/' : c;
    }
    return json::json_pointer(path);
}

const ElementForm& formOfJson(const json& element) {
    for (const ElementForm& form : kElementForms) {
        if (element.contains(form.key)) {
            return form;
        }
    }
    throw support::Error(support::ErrorKind::InvalidArgument, "an element of no known kind");
}

std::string textOf(const json& value, const FormField& field) {
    if (value.is_null()) {
        return field.kind == FieldKind::Flag ? "否" : field.fallback;
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "是" : "否";
    }
    if (value.is_number()) {
        return support::formatDouble(value.get<double>());
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The value a field's text stands for; null for an empty optional one, nothing for a bad text.
std::optional<json> valueOf(std::string_view text, FieldKind kind) {
    if (kind == FieldKind::Text || kind == FieldKind::File) {
        if (text.empty()) {
            return kind == FieldKind::File ? std::optional<json>(nullptr) : std::nullopt;
        }
        return json(std::string(text));
    }
    if (kind == FieldKind::Dialect) {
        if (text.empty()) {
            return json(nullptr);
        }
        return support::findGcodeDialect(text) != nullptr ? std::optional<json>(std::string(text))
                                                          : std::nullopt;
    }
    if (kind == FieldKind::Flag) {
        if (text == "是" || text == "否") {
            return json(text == "是");
        }
        return std::nullopt;
    }
    if (kind == FieldKind::Optional && text.find_first_not_of(' ') == std::string_view::npos) {
        return json(nullptr);
    }
    double number = 0;
    try {
        number = support::parseStrictNumber(text);
    } catch (const support::Error&) {
        return std::nullopt;
    }
    const bool fits =
        std::isfinite(number) && (kind == FieldKind::Number ||
                                  (kind == FieldKind::NotNegative && number >= 0) || number > 0);
    return fits ? std::optional<json>(number) : std::nullopt;
}

// Sets or, for null, removes the value; an object left empty by a removal goes too.
void store(json& object, std::string_view key, const json& value) {
    const json::json_pointer pointer = pointerOf(key);
    if (!value.is_null()) {
        object[pointer] = value;
        return;
    }
    if (!object.contains(pointer)) {
        return;
    }
    const json::json_pointer parent = pointer.parent_pointer();
    object[parent].erase(pointer.back());
    if (!parent.empty() && object[parent].empty()) {
        object[parent.parent_pointer()].erase(parent.back());
    }
}

} // namespace

struct PlateDocument::Values {
    json plate;
};

std::span<const ElementForm> elementForms() {
    return kElementForms;
}

std::span<const FormField> plateFields() {
    return kPlateFields;
}

PlateDocument::PlateDocument(PlateTemplate start) : values_(std::make_unique<Values>()) {
    const char* text = start == PlateTemplate::RoundSeal  ? kRoundSeal
                       : start == PlateTemplate::OvalSeal ? kOvalSeal
                                                          : kNameplate;
    values_->plate = json::parse(text);
}

PlateDocument PlateDocument::fromJson(std::string_view text) {
    readPlateLayout(text, ".");
    PlateDocument document;
    document.values_->plate = json::parse(text);
    for (const json& element : document.values_->plate["elements"]) {
        formOfJson(element);
    }
    return document;
}

PlateDocument::PlateDocument(const PlateDocument& other)
    : values_(std::make_unique<Values>(*other.values_)) {}

PlateDocument& PlateDocument::operator=(const PlateDocument& other) {
    *values_ = *other.values_;
    return *this;
}

PlateDocument::~PlateDocument() = default;

std::string PlateDocument::toJson() const {
    return values_->plate.dump(2) + "\n";
}

std::size_t PlateDocument::elementCount() const {
    return values_->plate["elements"].size();
}

const ElementForm& PlateDocument::formOf(std::size_t element) const {
    return formOfJson(values_->plate["elements"].at(element));
}

std::string PlateDocument::describe(std::size_t element) const {
    const json& value = values_->plate["elements"].at(element);
    std::string text = formOf(element).name;
    if (value.contains("text")) {
        text += "：" + value["text"].get<std::string>();
    }
    return text;
}

void PlateDocument::addElement(ElementKind kind) {
    const auto form = std::ranges::find(kElementForms, kind, &ElementForm::kind);
    values_->plate["elements"].push_back(json::parse(form->fresh));
}

void PlateDocument::removeElement(std::size_t element) {
    json& elements = values_->plate["elements"];
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(element));
}

bool PlateDocument::moveElement(std::size_t element, int direction) {
    json& elements = values_->plate["elements"];
    const auto other = static_cast<long long>(element) + direction;
    if (other < 0 || other >= static_cast<long long>(elements.size())) {
        return false;
    }
    std::swap(elements[element], elements[static_cast<std::size_t>(other)]);
    return true;
}

std::string PlateDocument::elementField(std::size_t element, const FormField& field) const {
    const json& value = values_->plate["elements"].at(element);
    const json::json_pointer pointer = pointerOf(field.key);
    return textOf(value.contains(pointer) ? value[pointer] : json(nullptr), field);
}

bool PlateDocument::setElementField(std::size_t element, const FormField& field,
                                    std::string_view text) {
    const std::optional<json> value = valueOf(text, field.kind);
    if (!value) {
        return false;
    }
    store(values_->plate["elements"].at(element), field.key, *value);
    return true;
}

std::string PlateDocument::plateField(const FormField& field) const {
    const json::json_pointer pointer = pointerOf(field.key);
    return textOf(values_->plate.contains(pointer) ? values_->plate[pointer] : json(nullptr),
                  field);
}

bool PlateDocument::setPlateField(const FormField& field, std::string_view text) {
    std::optional<json> value = valueOf(text, field.kind);
    if (!value) {
        return false;
    }
    store(values_->plate, field.key, *value);
    return true;
}

} // namespace glyphmill
