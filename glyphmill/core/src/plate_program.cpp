#include "glyphmill/plate_program.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/plate_elements.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/program_picture.hpp"
#include "glyphmill/text_glyphs.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"
#include "support/text_codec.hpp"

#include <limits>
#include <map>

namespace glyphmill {
namespace {

constexpr std::u32string_view kSerialField = U"{serial}";

PlateBuild failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}};
}

const TextLook* lookOf(const PlateElement& element) {
    if (const auto* block = std::get_if<TextElement>(&element)) {
        return &block->look;
    }
    if (const auto* arc = std::get_if<ArcTextElement>(&element)) {
        return &arc->look;
    }
    return nullptr;
}

std::u32string withSerial(std::u32string text, const std::optional<std::u32string>& serial) {
    if (!serial) {
        return text;
    }
    for (std::size_t at = text.find(kSerialField); at != std::u32string::npos;
         at = text.find(kSerialField, at + serial->size())) {
        text.replace(at, kSerialField.size(), *serial);
    }
    return text;
}

class PlateBuilder {
  public:
    PlateBuilder(const PlateLayout& layout, const std::filesystem::path& defaultFont)
        : layout_(layout), defaultFont_(layout.font.value_or(defaultFont)) {}

    PlateBuild build(const GlyphSourceOpener& open) {
        std::vector<std::optional<long long>> numbers{std::nullopt};
        if (layout_.serial) {
            numbers.clear();
            for (long long n = layout_.serial->from; n <= layout_.serial->to; ++n) {
                numbers.emplace_back(n);
            }
        }
        if (std::optional<PlateBuild> failure = openFonts(numbers, open)) {
            return *std::move(failure);
        }
        const PlaneTransform plate =
            PlaneTransform::turn(layout_.rotate)
                .after(layout_.mirror ? PlaneTransform::mirrorLeftRight() : PlaneTransform{});
        PlateBuild result{GenerateOutcome::Written, messages::generated(), {}};
        PlateDrawing drawing;
        const bool grid = layout_.serial && layout_.serial->grid;
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            PlaneTransform where = plate;
            if (grid) {
                const SerialGrid& g = *layout_.serial->grid;
                const auto column = static_cast<double>(k % static_cast<std::size_t>(g.columns));
                const auto row = static_cast<double>(k / static_cast<std::size_t>(g.columns));
                where = PlaneTransform::shift(column * g.pitch.x, -row * g.pitch.y).after(plate);
            } else {
                drawing = {};
            }
            if (std::optional<PlateBuild> failure = drawPlate(numbers[k], where, drawing)) {
                return *std::move(failure);
            }
            if (!grid || k + 1 == numbers.size()) {
                PlateProgram program;
                program.serial = grid ? std::nullopt : numbers[k];
                if (std::optional<PlateBuild> failure = writeProgram(drawing, program)) {
                    return *std::move(failure);
                }
                result.programs.push_back(std::move(program));
            }
        }
        return result;
    }

  private:
    std::filesystem::path fontOf(const TextLook& look) const {
        return look.font.value_or(defaultFont_);
    }

    std::optional<std::u32string> serialOf(const std::optional<long long>& number) const {
        if (!number) {
            return std::nullopt;
        }
        return support::decodeUtf8(serialText(*number, layout_.serial->digits));
    }

    // Every font once, with the characters of every plate's texts.
    std::optional<PlateBuild> openFonts(const std::vector<std::optional<long long>>& numbers,
                                        const GlyphSourceOpener& open) {
        std::map<std::filesystem::path, std::u32string> wanted;
        for (const PlateElement& element : layout_.elements) {
            if (const TextLook* look = lookOf(element)) {
                std::u32string& characters = wanted[fontOf(*look)];
                for (const auto& number : numbers) {
                    characters += wantedCharacters(withSerial(look->text, serialOf(number)));
                }
            }
        }
        for (auto& [font, characters] : wanted) {
            const std::u32string distinct = wantedCharacters(characters);
            try {
                sources_.emplace(font, open(font, distinct));
            } catch (const support::Error& error) {
                return failWith(GenerateOutcome::Failed, messages::fontFailure(font, error));
            }
        }
        return std::nullopt;
    }

    std::optional<PlateBuild> drawPlate(const std::optional<long long>& number,
                                        const PlaneTransform& where, PlateDrawing& drawing) {
        for (std::size_t k = 0; k < layout_.elements.size(); ++k) {
            const PlateElement& element = layout_.elements[k];
            const std::string name = elementName(k + 1);
            ElementGlyphs glyphs;
            if (const TextLook* look = lookOf(element)) {
                const std::filesystem::path font = fontOf(*look);
                GlyphSource& source = *sources_.at(font);
                const std::u32string text = withSerial(look->text, serialOf(number));
                if (wantedCharacters(text).empty()) {
                    return failWith(GenerateOutcome::BadValue, name + ": " + messages::kEnterText);
                }
                TextGlyphs read = readTextGlyphs(text, source);
                if (auto* failure = std::get_if<TextGlyphFailure>(&read)) {
                    return failWith(failure->outcome, name + ": " + failure->message);
                }
                if (!source.characterHeight()) {
                    return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(font));
                }
                glyphs.items = std::get<std::vector<TextItem>>(std::move(read));
                glyphs.characterHeight = *source.characterHeight();
            }
            if (std::optional<std::string> refused =
                    placeElement(element, k + 1, &glyphs, layout_.height, where, drawing)) {
                return failWith(GenerateOutcome::BadValue, *std::move(refused));
            }
        }
        return std::nullopt;
    }

    std::optional<PlateBuild> writeProgram(const PlateDrawing& drawing,
                                           PlateProgram& program) const {
        const LineLayout layout = placePaths(drawing.paths);
        if (const auto* overflow = std::get_if<CoordinateOverflowAt>(&layout)) {
            return failWith(GenerateOutcome::BadValue,
                            elementName(overflow->index + 1) +
                                ": coordinates beyond what the program can hold");
        }
        program.points = std::get<std::vector<EngravingPoint>>(layout);
        const std::size_t moves = planEngravingMoves(program.points).size();
        if (moves >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            return failWith(GenerateOutcome::BadValue, messages::textTooLong(moves));
        }
        EngravingSettings settings;
        settings.liftedHeight = layout_.safe;
        settings.engravingDepth = layout_.depth;
        settings.feed = layout_.feed;
        settings.millimetres = true;
        settings.dialect = &layout_.dialect;
        settings.programName = layout_.programName;
        const std::vector<std::string> lines = writeEngravingCode(program.points, settings);
        if (!fitLineLimit(lines, layout_.dialect)) {
            return failWith(GenerateOutcome::BadValue,
                            "lines longer than the dialect allows (" +
                                std::to_string(layout_.dialect.lineLimit) + " characters)");
        }
        program.programText = joinProgramLines(lines);
        return std::nullopt;
    }

    const PlateLayout& layout_;
    std::filesystem::path defaultFont_;
    std::map<std::filesystem::path, std::unique_ptr<GlyphSource>> sources_;
};

} // namespace

PlateBuild buildPlatePrograms(const PlateLayout& layout, const std::filesystem::path& defaultFont,
                              const GlyphSourceOpener& open) {
    return PlateBuilder(layout, defaultFont).build(open);
}

std::filesystem::path numberedProgramFile(const std::filesystem::path& file,
                                          const PlateProgram& program, const PlateLayout& layout) {
    // Standard output takes the one program there is, numbered or not.
    if (!program.serial || support::namesStandardOutput(file)) {
        return file;
    }
    // Joined as paths, not as narrow texts, so that any name survives on every system.
    std::filesystem::path name = file.stem();
    name += "-" + serialText(*program.serial, layout.serial->digits);
    name += file.extension();
    std::filesystem::path numbered = file;
    numbered.replace_filename(name);
    return numbered;
}

GenerateResult savePlatePrograms(PlateBuild build, const PlateLayout& layout,
                                 const std::filesystem::path& output,
                                 const std::optional<std::filesystem::path>& picture) {
    std::vector<std::filesystem::path> programs;
    std::vector<std::filesystem::path> pictures;
    for (const PlateProgram& program : build.programs) {
        programs.push_back(numberedProgramFile(output, program, layout));
        if (picture) {
            pictures.push_back(numberedProgramFile(*picture, program, layout));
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
                return {GenerateOutcome::Failed, message(file), {}, {}};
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
        if (picture) {
            try {
                support::replaceFile(pictures[k], drawProgramSvg(program.points));
            } catch (const support::Error&) {
                return {GenerateOutcome::Failed, messages::pictureUnwritable(pictures[k]), {}, {}};
            }
        }
    }
    std::string destination = support::pathText(programs.front());
    if (programs.size() > 1) {
        destination += " … " + support::pathText(programs.back());
    }
    if (support::namesStandardOutput(output)) {
        destination = "标准输出";
    }
    return {GenerateOutcome::Written, messages::generatedTo(destination), {}, {}};
}

} // namespace glyphmill
