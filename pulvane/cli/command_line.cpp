#include "command_line.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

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

std::string listGrooveNames() {
    std::string names;
    for (std::size_t i = 0; i < grooveNames.size(); ++i) {
        names += i == 0 ? "" : i + 1 == grooveNames.size() ? " or " : ", ";
        names += grooveNames[i];
    }
    return names;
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

support::GcodeDialect readDialect(std::string_view text) {
    const support::GcodeDialect* dialect = support::findGcodeDialect(text);
    if (dialect == nullptr) {
        throw std::invalid_argument("--dialect takes " + support::listGcodeDialectNames());
    }
    return *dialect;
}

bool readLineNumbers(std::string_view text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    throw std::invalid_argument("--line-numbers takes on or off");
}

} // namespace

std::string composeUsageText() {
    const JobFields defaults;
    std::string text =
        "usage: pulvane-cli [field options] [--finish] [--no-bore] [--dialect NAME]\n"
        "                   [--line-numbers on|off] (-o FILE | --svg FILE | --dxf FILE |\n"
        "                   --stl FILE | --contour KIND)...\n";
    appendOptionLine(text, "--groove NAME",
                     listGrooveNames() + " (" + std::string(grooveNames[defaultGrooveIndex]) + ")");
    for (const FieldOption& o : fieldOptions) {
        appendOptionLine(text, std::string(o.name) + " TEXT",
                         std::string(o.meaning) + " (" + defaults.*o.field + ")");
    }
    const std::string otherOptions[][2] = {
        {"--finish", "rough with the allowance, then finish the teeth"},
        {"--no-bore", "leave the bore out of the G-code file"},
        {"-o FILE", "write the G-code file (- for standard output)"},
        {"--dialect NAME", "the G-code's form: " + support::listGcodeDialectNames() + " (classic)"},
        {"--line-numbers off", "no line numbers (every dialect but classic)"},
        {"--svg FILE", "draw the outline, the contours and the bore to scale (mm) as SVG"},
        {"--dxf FILE", "the outline, the contours and the bore as a DXF drawing (mm)"},
        {"--stl FILE", "the pulley body as a binary STL (mm), the bore a hole"},
        {"--contour KIND", "print the nominal, roughing or finishing contour, one 'x y' a line"},
    };
    for (const auto& [option, meaning] : otherOptions) {
        appendOptionLine(text, option, meaning);
    }
    return text;
}

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.fields = loadJobFields();
    bool lineNumbers = true;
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
        } else if (option == "--dialect") {
            invocation.dialect = readDialect(value);
        } else if (option == "--line-numbers") {
            lineNumbers = readLineNumbers(value);
        } else if (std::string* field = findFieldOption(invocation.fields, option)) {
            *field = value;
        } else {
            throw std::invalid_argument("unknown option: " + option);
        }
    }
    // The original programs are numbered; that is part of what they are.
    if (!lineNumbers) {
        if (invocation.dialect.original) {
            throw std::invalid_argument(
                "--line-numbers off goes with a --dialect other than classic");
        }
        invocation.dialect = support::withoutLineNumbers(invocation.dialect);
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
