#include "glyphmill/line_command.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/text_glyphs.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace glyphmill {
namespace {

GenerateResult failWith(GenerateOutcome outcome, std::string message) {
    return {outcome, std::move(message), {}, {}};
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

struct OpenedSource {
    OpenedFonts fonts;
    std::filesystem::path name; // the text's own font, as messages name it
};
using SourceOpener = std::function<OpenedSource(std::u32string_view wanted)>;

// What the first pass over the placed text found out, keeping no more of it than its first point.
struct ProgramCheck {
    std::optional<EngravingPoint> first;
    bool allCoincide = true;
    std::size_t points = 0;
    bool fitsLineLimit = true;
    float left = 0, right = 0, bottom = 0, top = 0;

    void add(const EngravingPoint& p) {
        if (!first) {
            first = p;
            left = right = p.x;
            bottom = top = p.y;
        }
        allCoincide = allCoincide && p.x == first->x && p.y == first->y;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        ++points;
    }

    // Every point is a single-precision number, but the program's width or height need not be:
    // points 2e38 apart made a picture "infmm" wide.
    bool extentFits() const { return std::isfinite(right - left) && std::isfinite(top - bottom); }
};

class TextCommand {
  public:
    TextCommand(std::u32string_view text, const LineOptions& options)
        : text_(text), options_(options) {}

    GenerateResult run(const SourceOpener& openSource, ProgramTarget& target) {
        const std::u32string wanted = wantedCharacters(text_);
        if (wanted.empty()) {
            return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
        }
        OpenedSource opened = openSource(wanted);
        if (const auto* failure = std::get_if<FontOpenFailure>(&opened.fonts)) {
            return failWith(GenerateOutcome::Failed, failure->message);
        }
        GlyphSource& source = *std::get<std::unique_ptr<GlyphSource>>(opened.fonts);
        BlockGeometry geometry = options_;
        geometry.characterHeight = 0;
        if (needsCharacterHeight(text_, options_)) {
            if (!source.characterHeight()) {
                return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(opened.name));
            }
            geometry.characterHeight = *source.characterHeight();
        }
        source.setProgramScale(options_.height ? *options_.height / geometry.characterHeight : 1.0);
        TextGlyphs glyphs = readTextGlyphs(text_, source);
        if (auto* failure = std::get_if<TextGlyphFailure>(&glyphs)) {
            return failWith(failure->outcome, std::move(failure->message));
        }
        const auto& items = std::get<std::vector<TextItem>>(glyphs);
        // The line numbers are 32-bit: a text whose program would need more lines is refused
        // before anything is laid out.
        const std::uint64_t lines = countTextLines(items);
        if (lines >= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return failWith(GenerateOutcome::BadValue, messages::textTooLong(lines));
        }
        PlacedText placed = placeText(items, geometry);
        const PlaneTransform plane =
            PlaneTransform::turn(options_.rotate)
                .after(options_.mirror ? PlaneTransform::mirrorLeftRight() : PlaneTransform{});
        for (PlacedPath& glyph : placed.glyphs) {
            glyph.placement.plane = plane;
        }
        return writeProgram(placed.glyphs, target);
    }

  private:
    // The placed text is turned into points twice: once to find out whether it makes a sound
    // program, then into the target as the lines come.
    GenerateResult writeProgram(std::span<const PlacedPath> glyphs, ProgramTarget& target) const {
        EngravingSettings settings = options_.settings;
        settings.millimetres = options_.height.has_value();
        ProgramCheck check;
        // The classic program has no line limit and its numbers were counted above; another
        // dialect's lines are written once before the target opens, so that a line too long or a
        // number beyond the dialect's largest refuses the text with nothing written.
        const bool checkLines = !settings.dialect->original;
        EngravingStream checked(settings, [&](std::string_view line) {
            check.fitsLineLimit = check.fitsLineLimit && fitLineLimit(line, *settings.dialect);
        });
        const auto overflow = placePaths(glyphs, PathJoin::Lifted, [&](const EngravingPoint& p) {
            check.add(p);
            if (checkLines) {
                checked.add(p);
            }
        });
        if (overflow) {
            return failWith(
                GenerateOutcome::Failed,
                messages::characterOverflow(overflow->index + 1, text_[overflow->index]));
        }
        // An outline font's blanks are glyphs that engrave nothing.
        if (check.points == 0) {
            return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
        }
        if (options_.height && check.points > 1 && check.allCoincide) {
            return failWith(GenerateOutcome::BadValue, messages::heightCollapses());
        }
        if (!check.extentFits()) {
            return failWith(GenerateOutcome::BadValue, messages::kBadParameters);
        }
        if (checkLines) {
            checked.finish();
        }
        if (!check.fitsLineLimit) {
            return failWith(GenerateOutcome::BadValue, messages::kBadParameters);
        }
        target.open();
        EngravingStream program(settings, [&](std::string_view line) { target.writeLine(line); });
        placePaths(glyphs, PathJoin::Lifted, [&](const EngravingPoint& point) {
            target.addPoint(point);
            program.add(point);
        });
        program.finish();
        return {GenerateOutcome::Written, messages::generated(), {}, {}};
    }

    std::u32string_view text_;
    const LineOptions& options_;
};

} // namespace

GenerateResult streamLineText(std::u32string_view text, std::span<const FontChoice> fonts,
                              const LineOptions& options, ProgramTarget& target) {
    return TextCommand(text, options)
        .run(
            [&](std::u32string_view wanted) {
                return OpenedSource{openFontSources(fonts, wanted, options.tolerance),
                                    fontName(fonts.front())};
            },
            target);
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
                [&](std::u32string_view wanted) -> OpenedSource {
                    try {
                        return {openGlyphSource(font, wanted), {}};
                    } catch (const support::Error& error) {
                        return {FontOpenFailure{messages::fontFailure({}, error)}, {}};
                    }
                },
                program));
}

} // namespace glyphmill
