#include "layout_command.hpp"

#include "text_input.hpp"

#include "glyphmill/file_names.hpp"
#include "glyphmill/plate_program.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

namespace glyphmill::cli {
namespace {

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
}

PlateLayout readLayout(const Options& options, const std::string& programName) {
    const std::filesystem::path& file = *options.layout;
    const std::string bytes = readInputFile(file, "--layout " + support::pathText(file));
    PlateLayout layout;
    try {
        layout = readPlateLayout(bytes, file.parent_path());
    } catch (const support::Error& error) {
        throw support::Error(support::ErrorKind::InvalidArgument,
                             support::pathText(file) + ": " + error.what());
    }
    if (options.font) {
        layout.font = options.font;
    }
    if (options.feedGiven) {
        layout.feed = options.line.settings.feed;
    }
    if (options.depthGiven) {
        layout.depth = options.line.settings.engravingDepth;
    }
    if (options.safeGiven) {
        layout.safe = options.line.settings.liftedHeight;
    }
    if (options.dialectGiven) {
        layout.dialect = options.dialect;
    } else if (!options.lineNumbers) {
        if (layout.dialect.original) {
            throw support::Error(support::ErrorKind::InvalidArgument,
                                 "--line-numbers off goes with a dialect other than classic");
        }
        layout.dialect = support::withoutLineNumbers(layout.dialect);
    }
    layout.programName = programName;
    return layout;
}

} // namespace

GenerateResult runLayoutCommand(const Options& options, const std::filesystem::path& folder,
                                const std::string& programName) {
    PlateLayout layout;
    try {
        layout = readLayout(options, programName);
    } catch (const support::Error& error) {
        return failWith(GenerateOutcome::BadValue, error.what());
    }
    const std::filesystem::path output = options.output.value_or(folder / kOutputFileName);
    const bool standardOutput = support::namesStandardOutput(output);
    const bool several =
        layout.serial && !layout.serial->grid && layout.serial->to > layout.serial->from;
    if (standardOutput && several) {
        return failWith(GenerateOutcome::BadValue,
                        "-o - takes one program: give -o FILE for one program per serial number, "
                        "or a \"grid\" in \"serial\"");
    }
    PlateBuild build =
        buildPlatePrograms(layout, folder / kFontFileName,
                           [](const std::filesystem::path& font, std::u32string_view wanted) {
                               return openGlyphSource(font, wanted);
                           });
    if (build.outcome == GenerateOutcome::BadValue || build.outcome == GenerateOutcome::NotFound) {
        // What the layout asks for cannot be done: named in the file, as its refusals are.
        return failWith(build.outcome, support::pathText(*options.layout) + ": " + build.message);
    }
    if (build.outcome != GenerateOutcome::Written) {
        return failWith(build.outcome, std::move(build.message));
    }
    return savePlatePrograms(std::move(build), layout, output, options.picture);
}

} // namespace glyphmill::cli
