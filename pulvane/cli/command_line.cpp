#include "command_line.hpp"

#include "support/distinct_outputs.hpp"
#include "support/error.hpp"
#include "support/number_text.hpp"
#include "support/option_table.hpp"
#include "support/program_arguments.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pulvane::cli {
namespace {

using Row = support::OptionRow<Invocation>;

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

// --groove's meaning: a line per kind of groove shape, the default after the first.
std::string describeGrooves() {
    return listGrooveNames(GrooveShape::HtdArcs) + " (" +
           std::string(grooveNames[defaultGrooveIndex]) + ")\n" + std::string(24, ' ') +
           listGrooveNames(GrooveShape::Trapezoid) + " (straight-sided)";
}

double readBodyNumber(std::string_view option, const std::string& text) {
    try {
        return support::parseStrictNumber(text);
    } catch (const support::Error&) {
        throw std::invalid_argument(std::string(option) + " takes a number");
    }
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

// A job field's option: its text goes into the field as the user would type it into the window.
Row fieldRow(std::string name, std::string meaning, std::string JobFields::*field) {
    const JobFields defaults;
    return {std::move(name), "TEXT", std::move(meaning) + " (" + defaults.*field + ")",
            [field](Invocation& invocation, const std::string& value) {
                invocation.fields.*field = value;
            }};
}

// A printed pulley's part, in millimetres.
Row bodyRow(std::string name, std::string help, double PulleyBody::*value) {
    return {name, "MM", std::move(help),
            [name, value](Invocation& invocation, const std::string& text) {
                invocation.body.*value = readBodyNumber(name, text);
            }};
}

Row pathRow(std::string name, std::string help, std::optional<std::string> Invocation::*path) {
    return {std::move(name), "FILE", std::move(help),
            [path](Invocation& invocation, const std::string& value) { invocation.*path = value; }};
}

// Every option of pulvane-cli, in the order the usage text lists them.
const std::vector<Row>& optionRows() {
    static const std::vector<Row> rows = {
        {"--groove", "NAME", describeGrooves(),
         [](Invocation& invocation, const std::string& value) {
             invocation.fields.grooveIndex = findGrooveIndex(value);
         }},
        fieldRow("--teeth", "tooth count", &JobFields::toothCount),
        fieldRow("--width", "tooth width, mm", &JobFields::toothWidth),
        fieldRow("--cutter", "cutter diameter, mm", &JobFields::cutterDiameter),
        fieldRow("--layer-depth", "depth per layer, mm", &JobFields::layerDepth),
        fieldRow("--feed", "feed rate", &JobFields::feedRate),
        fieldRow("--z-feed", "Z feed rate", &JobFields::zFeedRate),
        fieldRow("--plunge-height", "height where the approach turns into feed",
                 &JobFields::plungeHeight),
        fieldRow("--safe-height", "safe height", &JobFields::safeHeight),
        fieldRow("--bore", "bore diameter, mm", &JobFields::boreDiameter),
        fieldRow("--allowance", "roughing allowance, mm", &JobFields::allowance),
        {"--finish", "", "rough with the allowance, then finish the teeth",
         [](Invocation& invocation, const std::string&) { invocation.fields.finishing = true; }},
        {"--no-bore", "", "leave the bore out of the G-code file",
         [](Invocation& invocation, const std::string&) { invocation.includeBore = false; }},
        pathRow("-o", "write the G-code file (- for standard output, as for every FILE)",
                &Invocation::outputPath),
        {"--dialect", "NAME",
         "the G-code's form: " + support::listGcodeDialectNames() + " (classic)",
         [](Invocation& invocation, const std::string& value) {
             invocation.dialect = readDialect(value);
         }},
        {"--line-numbers", "on|off", "off: no line numbers (every dialect but classic)",
         [](Invocation& invocation, const std::string& value) {
             invocation.lineNumbers = readLineNumbers(value);
         }},
        pathRow("--svg", "draw the outline, the contours and the bore to scale (mm) as SVG",
                &Invocation::svgPath),
        pathRow("--dxf", "the outline, the contours and the bore as a DXF drawing (mm)",
                &Invocation::dxfPath),
        pathRow("--stl", "the pulley body as a binary STL (mm), the bore a hole",
                &Invocation::stlPath),
        {"--contour", "KIND", "print the nominal, roughing or finishing contour, one 'x y' a line",
         [](Invocation& invocation, const std::string& value) {
             invocation.contour = parseContourChoice(value);
         }},
        bodyRow("--flange-diameter", "STL/DXF: flanges of this diameter, mm",
                &PulleyBody::flangeDiameter),
        bodyRow("--flange-height", "STL: flange thickness, mm (1.5)", &PulleyBody::flangeHeight),
        bodyRow("--hub-diameter", "STL: a hub of this diameter, mm", &PulleyBody::hubDiameter),
        bodyRow("--hub-height", "STL: hub height, mm (8)", &PulleyBody::hubHeight),
        bodyRow("--set-screw", "STL: radial set screw hole in the hub, mm",
                &PulleyBody::setScrewDiameter),
        {"--flange-sides", "1|2", "STL/DXF: flanges on both sides, or at Z = 0 (2)",
         [](Invocation& invocation, const std::string& value) {
             if (value != "1" && value != "2") {
                 throw std::invalid_argument("--flange-sides takes 1 or 2");
             }
             invocation.body.flangeSides = value == "1" ? 1 : 2;
         }},
        {"--help", "", "print this text (-h too)",
         [](Invocation& invocation, const std::string&) { invocation.help = true; }},
    };
    return rows;
}

// Two outputs in one file would leave only the last one written; --contour prints to standard
// output.
void checkOutputsDistinct(const Invocation& invocation) {
    std::vector<support::NamedOutput> outputs;
    const std::pair<const char*, const std::optional<std::string>*> named[] = {
        {"-o", &invocation.outputPath},
        {"--svg", &invocation.svgPath},
        {"--dxf", &invocation.dxfPath},
        {"--stl", &invocation.stlPath}};
    for (const auto& [option, path] : named) {
        if (*path) {
            outputs.push_back({option, support::pathFromUtf8(**path)});
        }
    }
    if (invocation.contour != ContourChoice::None) {
        outputs.push_back({"--contour", "-"});
    }
    support::checkDistinctOutputs(outputs);
}

} // namespace

std::string composeUsageText() {
    return "usage: pulvane-cli [field options] [--finish] [--no-bore] [--dialect NAME]\n"
           "                   [--line-numbers on|off] (-o FILE | --svg FILE | --dxf FILE |\n"
           "                   --stl FILE | --contour KIND)...\n" +
           support::listOptions<Invocation>(optionRows());
}

Invocation parseCommandLine(const std::vector<std::string>& arguments) {
    Invocation invocation;
    invocation.fields = loadJobFields();
    try {
        support::readOptions<Invocation>(optionRows(), arguments, invocation,
                                         [](Invocation& invocation, const std::string& argument) {
                                             if (argument != "-h") {
                                                 throw std::invalid_argument("unknown option: " +
                                                                             argument);
                                             }
                                             invocation.help = true;
                                         });
        // The original programs are numbered; that is part of what they are.
        if (!invocation.lineNumbers) {
            if (invocation.dialect.original) {
                throw std::invalid_argument(
                    "--line-numbers off goes with a --dialect other than classic");
            }
            invocation.dialect = support::withoutLineNumbers(invocation.dialect);
        }
        // The window refreshes its displays when the tooth count changes and when the groove
        // list loses focus; a text that does not convert keeps the display of the defaults.
        refreshOutsideDiameter(invocation.fields);
        refreshGrooveArcDiameter(invocation.fields);
        if (!invocation.help && !invocation.outputPath && !invocation.svgPath &&
            !invocation.dxfPath && !invocation.stlPath &&
            invocation.contour == ContourChoice::None) {
            throw std::invalid_argument("nothing to do: give -o FILE, --svg FILE, --dxf FILE, "
                                        "--stl FILE or --contour KIND");
        }
        checkOutputsDistinct(invocation);
    } catch (const support::Error& error) {
        throw std::invalid_argument(error.what());
    }
    return invocation;
}

} // namespace pulvane::cli
