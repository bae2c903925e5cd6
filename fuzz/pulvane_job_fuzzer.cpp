// Job fields as typed or pasted through the tool-path run (checks and contours), the job values
// and both emitters (bore and tooth gaps), in one of the dialects, into a sink that holds at most
// a megabyte: a job that would write more stops there.
#include "pulvane/job_fields.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_values.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/error.hpp"
#include "support/gcode_dialect.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kSinkLimit = 1 << 20;
// The contours grow with the tooth count, up to the 16-bit limit (32767 teeth: 16 million points,
// two seconds without sanitizers, over ten with them). A thousand teeth keep every input well
// below a second, so that a slow input shows a fault rather than a large pulley.
constexpr std::int16_t kMaxTeeth = 1000;

class SinkFull {};

class BoundedSink final : public pulvane::LineWriter {
  public:
    void writeLine(std::string_view line) override {
        size_ += line.size() + 2;
        if (size_ > kSinkLimit) {
            throw SinkFull{};
        }
    }

  private:
    std::size_t size_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    pulvane::JobFields fields;
    fields.grooveIndex =
        input.ConsumeIntegralInRange(-1, static_cast<int>(pulvane::grooveTypes.size()) - 1);
    fields.finishing = input.ConsumeBool();
    const bool includeBore = input.ConsumeBool();
    for (std::string* text :
         {&fields.toothCount, &fields.toothWidth, &fields.cutterDiameter, &fields.layerDepth,
          &fields.feedRate, &fields.zFeedRate, &fields.plungeHeight, &fields.safeHeight,
          &fields.boreDiameter, &fields.allowance}) {
        *text = input.ConsumeRandomLengthString(24);
    }
    // Last, so that inputs made before the dialects keep their meaning (classic).
    const auto dialects = support::gcodeDialects();
    const support::GcodeDialect& dialect =
        dialects[input.ConsumeIntegralInRange<std::size_t>(0, dialects.size() - 1)];
    try {
        if (pulvane::readInt16(fields.toothCount) > kMaxTeeth) {
            return -1;
        }
    } catch (const support::Error&) {
    }
    pulvane::refreshOutsideDiameter(fields);
    pulvane::refreshGrooveArcDiameter(fields);

    pulvane::ToolPaths paths;
    pulvane::RunObserver noPreview;
    if (pulvane::runToolPath(fields, pulvane::PreviewSurface{}, paths, noPreview) !=
        pulvane::RunOutcome::Completed) {
        return 0;
    }
    try {
        const pulvane::PulleyParameters job = pulvane::readPulleyParameters(fields);
        const pulvane::JobContours contours{paths.roughingPath, paths.finishingPath};
        pulvane::checkJob(job, includeBore, contours);
        BoundedSink sink;
        pulvane::writeJobCode(sink, {}, job, includeBore, contours, dialect);
    } catch (const support::Error&) {
    } catch (const SinkFull&) {
    }
    return 0;
}
