// Lookup of a character near the end of a 10 MB font against one plain buffered read of the same
// file: the ratio says what line decoding and comparison cost on top of the disk.
#include "glyphmill/glyph_lookup.hpp"
#include "support/text_codec.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path& largeFont() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "glyphmill-bench-10mb.shp";
        std::ofstream out(file, std::ios::binary);
        const std::string filler =
            support::encodeGbk(U"*0B0A1,20,啊\r\n2,8,(1,2),1,8,(3,4),8,(5,6),"
                               U"2,8,(-7,-8),1,8,(9,10),0\r\n");
        for (std::size_t written = 0; written < 10u * 1024 * 1024; written += filler.size()) {
            out << filler;
        }
        out << support::encodeGbk(U"*0D6D0,9,中\r\n2,8,(1,2),1,8,(3,0),0\r\n");
        return file;
    }();
    return path;
}

void lookUpNearTheEnd(benchmark::State& state) {
    for (auto _ : state) {
        glyphmill::EngravingState engraving;
        glyphmill::findGlyphDefinition(largeFont(), U'中', engraving);
        if (engraving.definitionFound != 1) {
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

BENCHMARK(readWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpNearTheEnd)->Unit(benchmark::kMillisecond);

namespace {

// Keeps each benchmark's mean time per iteration so that main can print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double lookup = reporter.seconds["lookUpNearTheEnd"];
    const double plainRead = reporter.seconds["readWholeFile"];
    if (lookup > 0 && plainRead > 0) {
        std::printf("lookup / plain buffered read of the same 10 MB file: %.1fx\n",
                    lookup / plainRead);
    }
    return 0;
}
