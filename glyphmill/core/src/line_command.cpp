#include "glyphmill/line_command.hpp"

#include "glyphmill/messages.hpp"
#include "glyphmill/program_file.hpp"
#include "glyphmill/stroke_interpreter.hpp"
#include "glyphmill/text_font.hpp"

#include "font_file.hpp"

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

bool allPointsCoincide(const std::vector<EngravingPoint>& points) {
    return points.size() > 1 && std::ranges::all_of(points, [&](const EngravingPoint& p) {
               return p.x == points.front().x && p.y == points.front().y;
           });
}

class TextCommand {
  public:
    TextCommand(std::u32string_view text, const LineOptions& options)
        : text_(text), options_(options) {}

    GenerateResult run(const std::function<TextFont(std::u32string_view)>& readFont,
                       const std::filesystem::path& fontFile) {
        const std::u32string wanted = wantedCharacters(text_);
        if (wanted.empty()) {
            return failWith(GenerateOutcome::EmptyInput, messages::kEnterText);
        }
        TextFont font;
        try {
            font = readFont(wanted);
        } catch (const support::Error& error) {
            return failWith(GenerateOutcome::Failed, messages::fontFailure(fontFile, error));
        }
        if (std::optional<GenerateResult> failure = readShapes(font)) {
            return *std::move(failure);
        }
        if (std::optional<GenerateResult> failure = checkLineCount()) {
            return *std::move(failure);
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
            if (!font.characterHeight) {
                return failWith(GenerateOutcome::Failed, messages::noCharacterHeight(fontFile));
            }
            geometry.characterHeight = *font.characterHeight;
        }
        return writeProgram(layOutText(items(), geometry));
    }

  private:
    // Every character's points, each character interpreted once; or the failure that stops the
    // command.
    std::optional<GenerateResult> readShapes(const TextFont& font) {
        for (std::size_t k = 0; k < text_.size(); ++k) {
            const char32_t c = text_[k];
            if (c == kLineBreak || isBlank(c) || shapes_.contains(c)) {
                continue;
            }
            const auto body = font.bodies.find(c);
            if (body == font.bodies.end()) {
                return failWith(GenerateOutcome::NotFound, messages::characterMissing(k + 1, c));
            }
            StrokeParse parse = parseStrokes(body->second);
            if (const StrokeError* error = std::get_if<StrokeError>(&parse)) {
                return failWith(*error, k, c);
            }
            if (!engravesSomething(std::get<StrokeTable>(parse))) {
                return failWith(GenerateOutcome::NotFound, messages::characterEmpty(k + 1, c));
            }
            shapes_.emplace(c, std::get<StrokeTable>(std::move(parse)));
        }
        return std::nullopt;
    }

    // The line numbers are 32-bit: a text whose program would need more lines is refused before
    // anything is laid out.
    std::optional<GenerateResult> checkLineCount() const {
        std::unordered_map<char32_t, ShapeLines> shapeLines;
        for (const auto& [c, shape] : shapes_) {
            shapeLines.emplace(c, countShapeLines(shape));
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
            } else if (isBlank(c)) {
                items.push_back({c == kBlank ? TextBlank::Half : TextBlank::Whole, k});
            } else {
                items.push_back({TextGlyph{&shapes_.at(c)}, k});
            }
        }
        return items;
    }

    GenerateResult writeProgram(const LineLayout& layout) const {
        if (const auto* overflow = std::get_if<CoordinateOverflowAt>(&layout)) {
            return failWith(StrokeError::CoordinateOverflow, overflow->index,
                            text_[overflow->index]);
        }
        const auto& points = std::get<std::vector<EngravingPoint>>(layout);
        if (options_.height && allPointsCoincide(points)) {
            return failWith(GenerateOutcome::BadValue, messages::heightCollapses());
        }
        EngravingSettings settings = options_.settings;
        settings.millimetres = options_.height.has_value();
        const std::vector<std::string> lines = writeEngravingCode(points, settings);
        if (!fitLineLimit(lines, *settings.dialect)) {
            return failWith(GenerateOutcome::BadValue, messages::kBadParameters);
        }
        return {GenerateOutcome::Written, messages::generated(), joinProgramLines(lines), points};
    }

    std::u32string_view text_;
    const LineOptions& options_;
    std::map<char32_t, StrokeTable> shapes_;
};

} // namespace

GenerateResult generateLineText(std::u32string_view text, const std::filesystem::path& fontFile,
                                const LineOptions& options) {
    return TextCommand(text, options)
        .run([&](std::u32string_view wanted) { return readTextFont(fontFile, wanted); }, fontFile);
}

GenerateResult generateLineText(std::u32string_view text, std::istream& font,
                                const LineOptions& options) {
    return TextCommand(text, options)
        .run([&](std::u32string_view wanted) { return readTextFont(font, wanted); }, {});
}

} // namespace glyphmill
