// A run's geometry, any floats (NaN, infinities, denormals, empty or one-point lists), through
// every writer of drawings.
#include "profile_svg.hpp"
#include "pulvane/tool_path_run.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Every writer of a run's drawings; the DXF and STL writers join this list.
const std::function<void(const pulvane::ToolPaths&)> kDrawingWriters[] = {
    [](const pulvane::ToolPaths& paths) { pulvane::cli::drawProfileSvg(paths); },
};

std::vector<pulvane::PathPoint> consumePoints(FuzzedDataProvider& input) {
    std::vector<pulvane::PathPoint> points(input.ConsumeIntegralInRange<std::size_t>(0, 64));
    for (pulvane::PathPoint& point : points) {
        point.x = input.ConsumeFloatingPoint<float>();
        point.y = input.ConsumeFloatingPoint<float>();
    }
    return points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    pulvane::ToolPaths paths;
    for (std::vector<pulvane::PathPoint>* list :
         {&paths.nominalProfile, &paths.boreCircle, &paths.boreToolCircle, &paths.roughingPath,
          &paths.finishingPath}) {
        *list = consumePoints(input);
    }
    paths.rootRadius = input.ConsumeFloatingPoint<float>();
    for (const auto& write : kDrawingWriters) {
        write(paths);
    }
    return 0;
}
