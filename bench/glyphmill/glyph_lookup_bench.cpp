// Lookup of a character near the end of a 10 MB font against one plain buffered read of the same
// file, side by side: the lookup should reach at least half the read's throughput. Also a text of
// 43 000 characters engraved with that font, which reads it once.
#include "glyphmill/glyph_lookup.hpp"
#include "glyphmill/line_command.hpp"
#include "support/text_codec.hpp"

#include <benchmark/benchmark.h>

#include "ratio_reporter.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kFontSize = 10u * 1024 * 1024;

// Shapes of every GB2312 character but 中 in turn, as in a real font, so that the bytes of 中 also
// stand in other characters' codes and names; 中 itself comes last.
std::string fillerShapes() {
    std::string shapes;
    char hex[8];
    for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD6 && trail == 0xD0) {
                continue;
            }
            std::snprintf(hex, sizeof hex, "%02X%02X", lead, trail);
            shapes += std::string("*0") + hex + ",20," + static_cast<char>(lead) +
                      static_cast<char>(trail) +
                      "\r\n2,8,(1,2),1,8,(3,4),8,(5,6),2,8,(-7,-8),1,8,(9,10),0\r\n";
        }
    }
    return shapes;
}

const std::filesystem::path& largeFont() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("glyphmill-bench-font-" + std::to_string(getpid()) + ".shp");
        std::ofstream out(file, std::ios::binary);
        out << "*0,4,bench\r\n20,0,2,0,0\r\n"; // the character height, for texts
        const std::string filler = fillerShapes();
        for (std::size_t written = 0; written < kFontSize; written += filler.size()) {
            out << filler;
        }
        out << "*0D6D0,9,\xD6\xD0\r\n2,8,(1,2),1,8,(3,0),0\r\n";
        return file;
    }();
    return path;
}

void lookUpNearTheEnd(benchmark::State& state) {
    for (auto _ : state) {
        if (!glyphmill::findGlyphDefinition(largeFont(), U'中')) {
            state.SkipWithError("character not found");
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(largeFont())));
}

void readWholeFile(benchmark::State& state) {
    std::vector<char> buffer(std::filesystem::file_size(largeFont()));
    for (auto _ : state) {
        std::ifstream in(largeFont(), std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}

} // namespace

// 43 000 characters of the font, in lines of 40, as a long plaque would have them.
std::u32string longText() {
    std::u32string text;
    for (unsigned lead = 0xB0; text.size() < 43000; lead = lead == 0xF7 ? 0xB0 : lead + 1) {
        for (unsigned trail = 0xA1; trail <= 0xFE && text.size() < 43000; trail += 7) {
            if (lead == 0xD7 && trail > 0xF9) {
                continue; // the empty cells of GB2312
            }
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            text += support::decodeGbk(bytes);
            if (text.size() % 41 == 40) {
                text += U'\n';
            }
        }
    }
    return text;
}

void engraveLongText(benchmark::State& state) {
    const std::u32string text = longText();
    glyphmill::LineOptions options;
    options.height = 10;
    for (auto _ : state) {
        const auto result = glyphmill::generateLineText(text, largeFont(), options);
        if (result.outcome != glyphmill::GenerateOutcome::Written) {
            state.SkipWithError(result.message.c_str());
        }
    }
}

BENCHMARK(readWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpNearTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(engraveLongText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto fontBytes = static_cast<double>(std::filesystem::file_size(largeFont()));
    std::filesystem::remove(largeFont());
    const double lookup = reporter.seconds["lookUpNearTheEnd"];
    const double plainRead = reporter.seconds["readWholeFile"];
    if (lookup > 0 && plainRead > 0) {
        std::printf("glyph lookup throughput / one plain read of the same %.0f MB file: %.2f "
                    "(at least 0.5 wanted)\n",
                    fontBytes / (1024 * 1024), plainRead / lookup);
    }
    const double text = reporter.seconds["engraveLongText"];
    if (text > 0) {
        std::printf("43 000 characters engraved with it: %.0f ms, the font read once (read once "
                    "per character it took 61 s)\n",
                    text);
    }
    return 0;
}
