// A run's geometry and job values, any floats (NaN, infinities, denormals, empty or one-point
// lists) and tooth counts, through every writer of drawings and models.
#include "pulvane/body_stl.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/profile_dxf.hpp"
#include "pulvane/profile_svg.hpp"
#include "pulvane/pulley_body.hpp"
#include "pulvane/tool_path_run.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// What the writers are given: the run's lists and the values of the job.
struct Drawing {
    pulvane::ToolPaths paths;
    pulvane::PulleyParameters job;
    std::int16_t toothCount = 0;
    bool includeBore = false;
    pulvane::PulleyBody body; // a printed pulley's parts
};

// Every writer of a run's drawings and models. The STL refuses what bounds no body.
const std::function<void(const Drawing&)> kDrawingWriters[] = {
    [](const Drawing& d) { pulvane::drawProfileSvg(d.paths); },
    [](const Drawing& d) {
        pulvane::drawProfileDxf(d.paths, d.job, d.includeBore, d.body.flangeDiameter);
    },
    [](const Drawing& d) {
        try {
            pulvane::buildBodyStl(d.paths, d.toothCount, d.job, d.includeBore);
        } catch (const pulvane::JobRefused&) {
        }
    },
    [](const Drawing& d) {
        try {
            pulvane::buildPulleyStl(d.paths, d.toothCount, d.job, d.includeBore, d.body);
        } catch (const pulvane::JobRefused&) {
        }
    },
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
    Drawing drawing;
    pulvane::ToolPaths& paths = drawing.paths;
    for (std::vector<pulvane::PathPoint>* list :
         {&paths.nominalProfile, &paths.boreCircle, &paths.boreToolCircle, &paths.roughingPath,
          &paths.finishingPath}) {
        *list = consumePoints(input);
    }
    paths.rootRadius = input.ConsumeFloatingPoint<float>();
    drawing.job.boreRadius = input.ConsumeFloatingPoint<float>();
    drawing.job.toolRadius = input.ConsumeFloatingPoint<float>();
    drawing.job.toothWidth = input.ConsumeFloatingPoint<float>();
    drawing.toothCount = input.ConsumeIntegral<std::int16_t>();
    drawing.includeBore = input.ConsumeBool();
    pulvane::PulleyBody& body = drawing.body;
    for (double* value : {&body.flangeDiameter, &body.flangeHeight, &body.hubDiameter,
                          &body.hubHeight, &body.setScrewDiameter}) {
        *value = input.ConsumeFloatingPoint<double>();
    }
    body.flangeSides = input.ConsumeIntegralInRange(0, 3);
    for (const auto& write : kDrawingWriters) {
        write(drawing);
    }
    return 0;
}
