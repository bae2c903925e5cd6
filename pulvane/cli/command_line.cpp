#include "command_line.hpp"

#include <stdexcept>
#include <string_view>

namespace pulvane::cli {
namespace {

std::string* findFieldOption(JobFields& fields, std::string_view option) {
    const struct {
        std::string_view name;
        std::string JobFields::*field;
    } options[] = {
        {"--teeth", &JobFields::toothCount},
        {"--width", &JobFields::toothWidth},
        {"--cutter", &JobFields::cutterDiameter},
        {"--layer-depth", &JobFields::layerDepth},
        {"--feed", &JobFields::feedRate},
        {"--z-feed", &JobFields::zFeedRate},
        {"--plunge-height", &JobFields::plungeHeight},
        {"--safe-height", &JobFields::safeHeight},
        {"--bore", &JobFields::boreDiameter},
        {"--allowance", &JobFields::allowance},
    };
    for (const auto& o : options) {
        if (o.name == option) {
            return &(fields.*o.field);
        }
    }
    return nullptr;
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

const char* const usageText =
    "usage: pulvane-cli [field options] [--finish] [--no-bore] (-o FILE | --svg FILE |\n"
    "                   --dxf FILE | --stl FILE | --contour KIND)...\n"
    "  --groove NAME         HTD-3M, HTD-5M, HTD-8M, HTD-14M or HTD-20M (HTD-5M)\n"
    "  --teeth TEXT          tooth count (15)\n"
    "  --width TEXT          tooth width, mm (12)\n"
    "  --cutter TEXT         cutter diameter, mm (3.0)\n"
    "  --layer-depth TEXT    depth per layer, mm (0.2)\n"
    "  --feed TEXT           feed rate (200)\n"
    "  --z-feed TEXT         Z feed rate (3.0)\n"
    "  --plunge-height TEXT  height where the approach turns into feed (1)\n"
    "  --safe-height TEXT    safe height (20)\n"
    "  --bore TEXT           bore diameter, mm (6.35)\n"
    "  --allowance TEXT      roughing allowance, mm (0.25)\n"
    "  --finish              rough with the allowance, then finish the teeth\n"
    "  --no-bore             leave the bore out of the G-code file\n"
    "  -o FILE               write the G-code file\n"
    "  --svg FILE            draw the outline, the contours and the bore to scale (mm) as SVG\n"
    "  --dxf FILE            the outline, the contours and the bore as a DXF drawing (mm)\n"
    "  --stl FILE            the pulley body as a binary STL (mm), the bore a hole\n"
    "  --contour KIND        print the nominal, roughing or finishing contour, one 'x y' a line\n";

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
