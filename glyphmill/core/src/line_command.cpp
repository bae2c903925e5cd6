#include "glyphmill/line_command.hpp"

#include "glyphmill/glyph_source.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_font.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glyphmill {
namespace {

constexpr char32_t kLineBreak = U'\n';
// Blanks are not looked up: a font's comment lines would match them.
constexpr char32_t kBlank = U' ';
constexpr char32_t kIdeographicBlank = U'\u3000';

bool isBlank(char32_t c) {
    return c == kBlank || c == kIdeographicBlank;
}

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
}

GenerateResult failWith(StrokeError error, std::size_t index, char32_t character) {
    const std::size_t place = index + 1;
    if (error == StrokeError::TooManyPoints) {
        return failWith(GenerateOutcome::Failed,
                        messages::characterTooManyPoints(place, character));
    }
    return failWith(GenerateOutcome::Failed, messages::characterOverflow(place, character));
}

// The characters that are looked up, each once.
std::u32string wantedCharacters(std::u32string_view text) {
    std::unordered_set<char32_t> distinct;
    for (const char32_t c : text) {
        if (c != kLineBreak && !isBlank(c)) {
            distinct.insert(c);
        }
    }
    std::u32string wanted(distinct.begin(), distinct.end());
    std::ranges::sort(wanted);
    return wanted;
}

bool needsCharacterHeight(std::u32string_view text, const LineOptions& options) {
    return options.height || options.vertical || options.top ||
           std::ranges::any_of(text, [](char32_t c) { return c == kLineBreak || isBlank(c); });
}

// The whole program in memory, for callers that want it as one text with its points.
class ProgramInMemory final : public ProgramTarget {
  public:
    void open() override {}
    void writeLine(std::string_view line) override {
        text_ += line;
        text_ += "\r\n";
    }
    void addPoint(const EngravingPoint& point) override { points_.push_back(point); }

    GenerateResult take(GenerateResult result) {
        if (result.outcome == GenerateOutcome::Written) {
            result.programText = std::move(text_);
            result.points = std::move(points_);
        }
        return result;
    }

  private:
    std::string text_;
    std::vector<EngravingPoint> points_;
};

class TextCommand {
  public:
    TextCommand(std::u32string_view text, const LineOptions& options)
        : text_(text), options_(options) {}

    using FontOpener = std::function<std::variant<FontList, FontOpenFailure>(std::u32string_view)>;

    GenerateResult run(const FontOpener& openFonts, ProgramTarget& target) {
        const std::u32string wanted = wantedCharacters(text_);
        if (wanted.empty()) {
            return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
        }
        std::variant<FontList, FontOpenFailure> opened = openFonts(wanted);
        if (const auto* failure = std::get_if<FontOpenFailure>(&opened)) {
            return failWith(GenerateOutcome::Failed, failure->message);
        }
        FontList& fonts = std::get<FontList>(opened);
        if (const auto font = GlyphSource::fontWithoutHeight(fonts)) {
            return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(*font));
        }
        BlockGeometry geometry{0,
                               options_.height,
                               options_.spacing,
                               options_.lineSpacing,
                               options_.align,
                               options_.vertical,
                               options_.left,
                               options_.top};
        if (needsCharacterHeight(text_, options_)) {
            const std::optional<double> height = GlyphSource::characterHeightOf(fonts);
            if (!height) {
                return failWith(GenerateOutcome::Failed,
                                messages::noCharacterHeight(fonts.entries().front().name));
            }
            geometry.characterHeight = *height;
        }
        const double programScale =
            options_.height ? *options_.height / geometry.characterHeight : 1.0;
        GlyphSource source(fonts, programScale, options_.tolerance);
        if (std::optional<GenerateResult> failure = readShapes(source)) {
            return *std::move(failure);
        }
        if (std::optional<GenerateResult> failure = checkLineCount()) {
            return *std::move(failure);
        }
        return writeProgram(items(), geometry, target);
    }

  private:
    // Every character's shape, each character made once; or the failure that stops the command.
    std::optional<GenerateResult> readShapes(GlyphSource& source) {
        for (std::size_t k = 0; k < text_.size(); ++k) {
            const char32_t c = text_[k];
            if (c == kLineBreak || glyphs_.contains(c)) {
                continue;
            }
            auto glyph = source.glyphOf(c, k);
            if (const auto* failure = std::get_if<SourceFailure>(&glyph)) {
                return failWith(failure->outcome, failure->message);
            }
            glyphs_.emplace(c, std::get<SourcedGlyph>(glyph));
        }
        return std::nullopt;
    }

    // The line numbers are 32-bit: a text whose program would need more lines is refused before
    // anything is laid out.
    std::optional<GenerateResult> checkLineCount() const {
        std::unordered_map<char32_t, ShapeLines> shapeLines;
        for (const auto& [c, glyph] : glyphs_) {
            if (const auto* strokes = std::get_if<const StrokeTable*>(&glyph)) {
                shapeLines.emplace(c, countShapeLines(**strokes));
            } else if (const auto* shape = std::get_if<const GlyphShape*>(&glyph)) {
                shapeLines.emplace(c, countShapeLines(**shape));
            }
        }
        ProgramLineCounter counter;
        for (const char32_t c : text_) {
            const auto shape = shapeLines.find(c);
            if (shape != shapeLines.end()) {
                counter.add(shape->second);
            }
        }
        if (counter.lines() >=
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return failWith(GenerateOutcome::BadValue, messages::textTooLong(counter.lines()));
        }
        return std::nullopt;
    }

    std::vector<TextItem> items() const {
        std::vector<TextItem> items;
        items.reserve(text_.size());
        for (std::size_t k = 0; k < text_.size(); ++k) {
            const char32_t c = text_[k];
            if (c == kLineBreak) {
                items.push_back({TextLineBreak{}, k});
                continue;
            }
            const SourcedGlyph& glyph = glyphs_.at(c);
            if (const auto* blank = std::get_if<ShapeBlank>(&glyph)) {
                items.push_back({blank->whole ? TextBlank::Whole : TextBlank::Half, k});
            } else if (const auto* strokes = std::get_if<const StrokeTable*>(&glyph)) {
                items.push_back({TextGlyph{*strokes}, k});
            } else {
                items.push_back({TextGlyph{nullptr, std::get<const GlyphShape*>(glyph)}, k});
            }
        }
        return items;
    }

    // The text is laid out twice: once to find out whether it makes a sound program, which it
    // keeps no more of than its first point, then into the target as the lines come.
    GenerateResult writeProgram(const std::vector<TextItem>& items, const BlockGeometry& geometry,
                                ProgramTarget& target) const {
        std::optional<EngravingPoint> first;
        bool allCoincide = true;
        std::size_t count = 0;
        const auto overflow = layOutText(items, geometry, [&](const EngravingPoint& point) {
            if (!first) {
                first = point;
            }
            allCoincide = allCoincide && point.x == first->x && point.y == first->y;
            ++count;
        });
        if (overflow) {
            return failWith(StrokeError::CoordinateOverflow, overflow->index,
                            text_[overflow->index]);
        }
        // Outline fonts' blanks are glyphs that engrave nothing.
        if (count == 0) {
            return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
        }
        if (options_.height && count > 1 && allCoincide) {
            return failWith(GenerateOutcome::BadValue, messages::heightCollapses());
        }
        EngravingSettings settings = options_.settings;
        settings.millimetres = options_.height.has_value();
        target.open();
        EngravingStream program(settings, [&](std::string_view line) { target.writeLine(line); });
        layOutText(items, geometry, [&](const EngravingPoint& point) {
            target.addPoint(point);
            program.add(point);
        });
        program.finish();
        return {GenerateOutcome::Written, messages::generated(), {}, {}};
    }

    std::u32string_view text_;
    const LineOptions& options_;
    std::map<char32_t, SourcedGlyph> glyphs_;
};

} // namespace

GenerateResult streamLineText(std::u32string_view text, std::span<const FontChoice> fonts,
                              const LineOptions& options, ProgramTarget& target) {
    return TextCommand(text, options)
        .run([&](std::u32string_view wanted) { return openFonts(fonts, wanted); }, target);
}

GenerateResult generateLineText(std::u32string_view text, std::span<const FontChoice> fonts,
                                const LineOptions& options) {
    ProgramInMemory program;
    return program.take(streamLineText(text, fonts, options, program));
}

GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options) {
    const FontChoice font{fontFile, std::nullopt, 0};
    return generateLineText(text, std::span(&font, 1), options);
}

GenerateResult generateLineText(std::u32string_view text, std::istream& font,
                                const LineOptions& options) {
    ProgramInMemory program;
    return program.take(
        TextCommand(text, options)
            .run(
                [&](std::u32string_view wanted) -> std::variant<FontList, FontOpenFailure> {
                    FontList fonts;
                    try {
                        fonts.add({FontList::Shape{readTextFont(font, wanted)}, {}});
                    } catch (const support::Error& error) {
                        return FontOpenFailure{messages::fontFailure({}, error)};
                    }
                    return fonts;
                },
                program));
}

} // namespace glyphmill
