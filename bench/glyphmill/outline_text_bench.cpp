// A text of 43 000 Chinese characters engraved in an outline font (WenQuanYi Zen Hei, a
// TrueType collection) against the same text in the default SHP font, side by side: outlines
// should take at most three times as long. Both programs are streamed to a target that only
// counts their bytes, as the command line streams them to their file.
#include "glyphmill/line_command.hpp"
#include "support/text_codec.hpp"

#include <benchmark/benchmark.h>

#include "ratio_reporter.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// The characters of GB2312's first level (B0A1 to D7F9, every one in both fonts) in turn, in lines
// of 40, as a long plaque would have them.
std::u32string longText() {
    std::u32string text;
    for (unsigned lead = 0xB0; text.size() < 43000; lead = lead == 0xD7 ? 0xB0 : lead + 1) {
        for (unsigned trail = 0xA1; trail <= 0xFE && text.size() < 43000; ++trail) {
            if (lead == 0xD7 && trail > 0xF9) {
                continue;
            }
            text +=
                support::decodeGbk(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            if (text.size() % 41 == 40) {
                text += U'\n';
            }
        }
    }
    return text;
}

class CountedProgram final : public glyphmill::ProgramTarget {
  public:
    void open() override {}
    void writeLine(std::string_view line) override { bytes += line.size() + 2; }
    std::size_t bytes = 0;
};

void engrave(benchmark::State& state, const glyphmill::FontChoice& font) {
    const std::u32string text = longText();
    glyphmill::LineOptions options;
    options.height = 10;
    for (auto _ : state) {
        CountedProgram program;
        const auto result = glyphmill::streamLineText(text, {&font, 1}, options, program);
        if (result.outcome != glyphmill::GenerateOutcome::Written) {
            state.SkipWithError(result.message.c_str());
        }
        state.counters["MB"] = static_cast<double>(program.bytes) / 1e6;
    }
}

void engraveInTheDefaultFont(benchmark::State& state) {
    engrave(state, {GLYPHMILL_FONT, std::nullopt, 0});
}

void engraveInZenHei(benchmark::State& state) {
    engrave(state, {kZenHei, std::nullopt, 0});
}

BENCHMARK(engraveInTheDefaultFont)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(engraveInZenHei)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double shape = reporter.seconds["engraveInTheDefaultFont/iterations:3"];
    const double outline = reporter.seconds["engraveInZenHei/iterations:3"];
    if (shape > 0 && outline > 0) {
        std::printf(
            "43 000 characters at 10 mm: WenQuanYi Zen Hei outlines %.0f ms, the default SHP "
            "font %.0f ms: %.2f times (at most 3 is the target)\n",
            outline, shape, outline / shape);
    }
    benchmark::Shutdown();
    return 0;
}
