// One full paint of a 200 x 50 button face on the in-memory surface against a plain fill of the
// same pixels, timed side by side in one run. The face is repainted on every pointer move, so it
// should stay within a small multiple of the fill.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <vector>

#include "support/number_format.hpp"
#include "support/rounding.hpp"
#include "velmobtn/face_painter.hpp"
#include "velmobtn/raster_surface.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWidth = 200;
constexpr std::int32_t kHeight = 50;
constexpr int kIterations = 20000;
constexpr int kRounds = 7;

volatile std::uint32_t sink;

std::uint32_t systemColour(std::uint32_t index) {
    switch (index) {
    case 15:
        return 0xC8D0D4;
    case 16:
        return 0x808080;
    default:
        return 0x6D6D6D;
    }
}

// Nanoseconds per call of the best round, so that a busy neighbour on the machine counts less.
template <typename Work> double bestNanosecondsPerCall(Work&& work) {
    double best = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < kIterations; ++i) {
            work(i);
        }
        const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
        const double perCall = elapsed.count() / kIterations;
        if (round == 0 || perCall < best) {
            best = perCall;
        }
    }
    return best;
}

} // namespace

int main() {
    velmobtn::RasterSurface surface(kWidth, kHeight, systemColour);
    velmobtn::FaceInputs inputs;
    inputs.backColor = velmobtn::kSystemButtonFace;
    inputs.caption = u"VelmoButton";
    inputs.showFoucs = -1;
    inputs.hasFocus = true;
    inputs.lookupSystemColour = systemColour;

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);

    double paint = 0.0;
    double fill = 0.0;
    // Alternate the two measurements so that both see the same machine conditions.
    for (int pass = 0; pass < 3; ++pass) {
        const double passPaint = bestNanosecondsPerCall([&](int) {
            velmobtn::paintFace(surface, inputs, velmobtn::FaceHover);
            sink = surface.pixel(kWidth / 2, kHeight / 2);
        });
        const double passFill = bestNanosecondsPerCall([&](int i) {
            std::ranges::fill(pixels, static_cast<std::uint32_t>(i));
            sink = pixels[pixels.size() / 2];
        });
        if (pass == 0 || passPaint < paint) {
            paint = passPaint;
        }
        if (pass == 0 || passFill < fill) {
            fill = passFill;
        }
    }

    std::cout << "velmobtn face paint 200 x 50 (focused hover, caption, focus frame): "
              << support::formatDouble(support::roundToDecimals(paint, 1)) << " ns\n"
              << "plain fill of the same 10000 pixels: "
              << support::formatDouble(support::roundToDecimals(fill, 1)) << " ns\n"
              << "ratio paint / fill: "
              << support::formatDouble(support::roundToDecimals(paint / fill, 2)) << "\n";
    return 0;
}
