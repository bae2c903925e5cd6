#include "layout_command.hpp"

#include "text_input.hpp"

#include "glyphmill/file_names.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/plate_program.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/program_picture.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

namespace glyphmill::cli {
namespace {

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
}

// plate.nc for plate 7 of four digits: plate-0007.nc.
std::filesystem::path numberedFile(const std::filesystem::path& file, const PlateProgram& program,
                                   const PlateLayout& layout) {
    if (!program.serial) {
        return file;
    }
    std::filesystem::path numbered = file;
    numbered.replace_filename(file.stem().string() + "-" +
                              serialText(*program.serial, layout.serial->digits) +
                              file.extension().string());
    return numbered;
}

PlateLayout readLayout(const Options& options) {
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
    return layout;
}

std::string destinationText(const std::vector<std::filesystem::path>& files, bool standardOutput) {
    if (standardOutput) {
        return "标准输出";
    }
    std::string text = support::pathText(files.front());
    if (files.size() > 1) {
        text += " … " + support::pathText(files.back());
    }
    return text;
}

} // namespace

GenerateResult runLayoutCommand(const Options& options, const std::filesystem::path& folder) {
    PlateLayout layout;
    try {
        layout = readLayout(options);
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
    std::vector<std::filesystem::path> programs;
    std::vector<std::filesystem::path> pictures;
    for (const PlateProgram& program : build.programs) {
        programs.push_back(numberedFile(output, program, layout));
        if (options.picture) {
            pictures.push_back(numberedFile(*options.picture, program, layout));
        }
    }
    // A file that cannot be written is found before the first one is.
    for (const auto& [files, message] : {std::pair{&programs, &messages::outputUnwritable},
                                         std::pair{&pictures, &messages::pictureUnwritable}}) {
        for (const std::filesystem::path& file : *files) {
            try {
                if (!support::namesStandardOutput(file)) {
                    support::checkOutputTarget(file);
                }
            } catch (const support::Error&) {
                return failWith(GenerateOutcome::Failed, message(file));
            }
        }
    }
    for (std::size_t k = 0; k < build.programs.size(); ++k) {
        PlateProgram& program = build.programs[k];
        const GenerateResult saved = saveProgram(
            {GenerateOutcome::Written, {}, std::move(program.programText), {}}, programs[k]);
        if (saved.outcome != GenerateOutcome::Written) {
            return saved;
        }
        if (options.picture) {
            try {
                support::replaceFile(pictures[k], drawProgramSvg(program.points));
            } catch (const support::Error&) {
                return failWith(GenerateOutcome::Failed, messages::pictureUnwritable(pictures[k]));
            }
        }
    }
    return {GenerateOutcome::Written,
            messages::generatedTo(destinationText(programs, standardOutput)),
            {},
            {}};
}

} // namespace glyphmill::cli
