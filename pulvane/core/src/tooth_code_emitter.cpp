#include "pulvane/tooth_code.hpp"

#include "gcode_line.hpp"
#include "pulvane/layer_depths.hpp"
#include "support/error.hpp"
namespace pulvane {
namespace {

constexpr std::int32_t layerReportInterval = 200;
constexpr std::int32_t lastLayerEntryReportInterval = 2000;

} // namespace

void checkContourPoints(std::span<const PathPoint> contour) {
    if (contour.size() < 2) {
        throw support::Error(support::ErrorKind::SubscriptOutOfRange,
                             "subscript out of range: the contour has fewer than two points");
    }
}

void writeToothCode(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress,
                    const PulleyParameters& job, std::span<const PathPoint> contour) {
    checkContourPoints(contour);
    checkLayerDepth(job.layerDepth, job.toothWidth);
    const CoordinateWords words(contour);
    const std::size_t last = contour.size() - 1;
    GcodeLine line(lineNumber, out, progress);

    line.start().append(" G0").append(words[0]).append(" Z").appendSingle(job.safeHeight);
    line.writeShown();
    line.start().append(" G0 Z").appendSingle(job.plungeHeight).writeShown();
    forEachLayerHeight(job.layerDepth, job.toothWidth, [&](float z) {
        line.start().append(" G1 Z").appendSingle(z).append(" F").append(job.zFeedRate);
        line.writeShown();
        line.start().append(" G1").append(words[1]).append(" F").append(job.feedRate);
        line.writeShown();
        line.writeFeedRun(words, 2, last, layerReportInterval);
    });
    // The last layer is cut at the full width even when the passes above reached it.
    line.start().append(" G1 Z").appendSingle(-job.toothWidth).append(" F").append(job.zFeedRate);
    line.writeShown();
    line.start().append(" G1").append(words[1]).append(" F").append(job.feedRate);
    line.writeCounted(lastLayerEntryReportInterval);
    line.writeFeedRun(words, 2, last, 1); // every line shown
    line.start().append(" G0 Z").appendSingle(job.safeHeight).writeShown();
}

} // namespace pulvane
