#include "command_line.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pulvane::cli {
namespace {

// The options that set a job field, as the usage text lists them.
struct FieldOption {
    std::string_view name;
    std::string JobFields::*field;
    std::string_view meaning;
};
constexpr FieldOption fieldOptions[] = {
    {"--teeth", &JobFields::toothCount, "tooth count"},
    {"--width", &JobFields::toothWidth, "tooth width, mm"},
    {"--cutter", &JobFields::cutterDiameter, "cutter diameter, mm"},
    {"--layer-depth", &JobFields::layerDepth, "depth per layer, mm"},
    {"--feed", &JobFields::feedRate, "feed rate"},
    {"--z-feed", &JobFields::zFeedRate, "Z feed rate"},
    {"--plunge-height", &JobFields::plungeHeight, "height where the approach turns into feed"},
    {"--safe-height", &JobFields::safeHeight, "safe height"},
    {"--bore", &JobFields::boreDiameter, "bore diameter, mm"},
    {"--allowance", &JobFields::allowance, "roughing allowance, mm"},
};

// The options of a printed pulley's parts, numbers in millimetres (--flange-sides 1 or 2).
struct BodyOption {
    std::string_view name;
    double PulleyBody::*value;
    std::string_view meaning;
};
constexpr BodyOption bodyOptions[] = {
    {"--flange-diameter", &PulleyBody::flangeDiameter, "STL/DXF: flanges of this diameter, mm"},
    {"--flange-height", &PulleyBody::flangeHeight, "STL: flange thickness, mm (1.5)"},
    {"--hub-diameter", &PulleyBody::hubDiameter, "STL: a hub of this diameter, mm"},
    {"--hub-height", &PulleyBody::hubHeight, "STL: hub height, mm (8)"},
    {"--set-screw", &PulleyBody::setScrewDiameter, "STL: radial set screw hole in the hub, mm"},
};

double readBodyNumber(std::string_view option, const std::string& text) {
    try {
        return support::parseStrictNumber(text);
    } catch (const support::Error&) {
        throw std::invalid_argument(std::string(option) + " takes a number");
    }
}

std::string* findFieldOption(JobFields& fields, std::string_view option) {
    for (const FieldOption& o : fieldOptions) {
        if (o.name == option) {
            return &(fields.*o.field);
        }
    }
    return nullptr;
}

// One line of the option list: the option and its argument in a column of 22, then the meaning.
void appendOptionLine(std::string& text, std::string_view option, std::string_view meaning) {
    constexpr std::size_t column = 22;
    text += "  ";
    text += option;
    text.append(option.size() < column ? column - option.size() : 1, ' ');
    text += meaning;
    text += '\n';
}

// The groove names of one shape, "A, B or C".
std::string listGrooveNames(GrooveShape shape) {
    std::vector<std::string_view> names;
    for (const GrooveType& type : grooveTypes) {
        if (type.shape == shape) {
            names.push_back(type.name);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

ContourChoice parseContourChoice(std::string_view text) {
    if (text == "nominal") {
        return ContourChoice::Nominal;
    }
    if (text == "roughing") {
        return ContourChoice::Roughing;
    }
    if (text == "finishing") {
        return ContourChoice::Finishing;
    }
    throw std::invalid_argument("--contour takes nominal, roughing or finishing");
}

} // namespace

std::string composeUsageText() {
    const JobFields defaults;
    std::string text =
        "usage: pulvane-cli [field options] [--finish] [--no-bore] (-o FILE | --svg FILE |\n"
        "                   --dxf FILE | --stl FILE | --contour KIND)...\n";
    // One line per kind of groove shape, the default after the first.
    appendOptionLine(text, "--groove NAME",
                     listGrooveNames(GrooveShape::HtdArcs) + " (" +
                         std::string(grooveNames[defaultGrooveIndex]) + ")");
    appendOptionLine(text, "", listGrooveNames(GrooveShape::Trapezoid) + " (straight-sided)");
    for (const FieldOption& o : fieldOptions) {
        appendOptionLine(text, std::string(o.name) + " TEXT",
                         std::string(o.meaning) + " (" + defaults.*o.field + ")");
    }
    const std::string_view otherOptions[][2] = {
        {"--finish", "rough with the allowance, then finish the teeth"},
        {"--no-bore", "leave the bore out of the G-code file"},
        {"-o FILE", "write the G-code file (- for standard output)"},
        {"--svg FILE", "draw the outline, the contours and the bore to scale (mm) as SVG"},
        {"--dxf FILE", "the outline, the contours and the bore as a DXF drawing (mm)"},
        {"--stl FILE", "the pulley body as a binary STL (mm), the bore a hole"},
        {"--contour KIND", "print the nominal, roughing or finishing contour, one 'x y' a line"},
    };
    for (const auto& [option, meaning] : otherOptions) {
        appendOptionLine(text, option, meaning);
    }
    for (const BodyOption& o : bodyOptions) {
        appendOptionLine(text, std::string(o.name) + " MM", o.meaning);
    }
    appendOptionLine(text, "--flange-sides 1|2", "STL/DXF: flanges on both sides, or at Z = 0 (2)");
    return text;
}

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.fields = loadJobFields();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            invocation.help = true;
            continue;
        }
        if (option == "--finish") {
            invocation.fields.finishing = true;
            continue;
        }
        if (option == "--no-bore") {
            invocation.includeBore = false;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            throw std::invalid_argument("unknown option or missing value: " + option);
        }
        const std::string& value = arguments[++i];
        if (option == "--groove") {
            invocation.fields.grooveIndex = findGrooveIndex(value);
        } else if (option == "-o") {
            invocation.outputPath = value;
        } else if (option == "--svg") {
            invocation.svgPath = value;
        } else if (option == "--dxf") {
            invocation.dxfPath = value;
        } else if (option == "--stl") {
            invocation.stlPath = value;
        } else if (option == "--contour") {
            invocation.contour = parseContourChoice(value);
        } else if (option == "--flange-sides") {
            if (value != "1" && value != "2") {
                throw std::invalid_argument("--flange-sides takes 1 or 2");
            }
            invocation.body.flangeSides = value == "1" ? 1 : 2;
        } else if (const auto body = std::ranges::find(bodyOptions, option, &BodyOption::name);
                   body != std::end(bodyOptions)) {
            invocation.body.*(body->value) = readBodyNumber(option, value);
        } else if (std::string* field = findFieldOption(invocation.fields, option)) {
            *field = value;
        } else {
            throw std::invalid_argument("unknown option: " + option);
        }
    }
    // The window refreshes its displays when the tooth count changes and when the groove list
    // loses focus; a text that does not convert keeps the display of the defaults.
    refreshOutsideDiameter(invocation.fields);
    refreshGrooveArcDiameter(invocation.fields);
    if (!invocation.help && !invocation.outputPath && !invocation.svgPath && !invocation.dxfPath &&
        !invocation.stlPath && invocation.contour == ContourChoice::None) {
        throw std::invalid_argument(
            "nothing to do: give -o FILE, --svg FILE, --dxf FILE, --stl FILE or --contour KIND");
    }
    return invocation;
}

} // namespace pulvane::cli
