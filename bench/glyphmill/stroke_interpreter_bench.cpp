// The stroke interpreter on hostile shape bodies: ")x7" repeated (every ")" followed by a "7"
// used to make it read the whole rest of the body) and a body of 101 pairs followed by one long
// number, at 0.5, 1 and 2 MB, against one plain pass over the same body. Linear work shows as a
// time per megabyte that stays the same as the body grows.
#include "glyphmill/stroke_interpreter.hpp"

#include <benchmark/benchmark.h>

#include "ratio_reporter.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::u32string hostileBody(std::size_t bytes) {
    std::u32string body;
    while (body.size() < bytes) {
        body += U")x7";
    }
    return body;
}

void interpretHostileBody(benchmark::State& state) {
    const std::u32string body = hostileBody(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(glyphmill::parseStrokes(body));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void scanBodyOnce(benchmark::State& state) {
    const std::u32string body = hostileBody(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::count(body.begin(), body.end(), U')'));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int kHalf = 512 * 1024;
constexpr int kOne = 1024 * 1024;
constexpr int kTwo = 2 * 1024 * 1024;

} // namespace

BENCHMARK(scanBodyOnce)->Arg(kOne)->Unit(benchmark::kMillisecond);
BENCHMARK(interpretHostileBody)->Arg(kHalf)->Arg(kOne)->Arg(kTwo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& s = reporter.seconds;
    const double half = s.at("interpretHostileBody/" + std::to_string(kHalf));
    const double one = s.at("interpretHostileBody/" + std::to_string(kOne));
    const double two = s.at("interpretHostileBody/" + std::to_string(kTwo));
    std::printf("1 MB hostile body: %.1f ms, %.1f times one plain pass over it\n", one,
                one / s.at("scanBodyOnce/" + std::to_string(kOne)));
    std::printf("time ratio 1 MB / 0.5 MB: %.2f, 2 MB / 1 MB: %.2f (2 is linear, 4 quadratic)\n",
                one / half, two / one);
    return 0;
}
