#include "pulvane/tooth_code.hpp"

#include "coordinate_words.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/program_writer.hpp"
#include "support/error.hpp"
#include "tooth_code_words.hpp"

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

void writeToothCode(ProgramLines& program, const PulleyParameters& job,
                    std::span<const PathPoint> contour) {
    checkContourPoints(contour);
    checkLayerDepth(job.layerDepth, job.toothWidth);
    writeToothCode(program, job, CoordinateWords(contour, program.dialect()));
}

void writeToothCode(ProgramLines& line, const PulleyParameters& job, const CoordinateWords& words) {
    const std::size_t last = words.size() - 1;

    line.start().append(" G0").append(words[0]).append(" Z").appendSingle(job.safeHeight);
    line.writeShown();
    line.start().append(" G0 Z").appendSingle(job.plungeHeight).writeShown();
    line.writeLayers(job.layerDepth, job.toothWidth, [&] {
        line.start().append(" G1 Z").appendLayerHeight().append(" F").appendFeed(job.zFeedRate);
        line.writeShown();
        line.start().append(" G1").append(words[1]).append(" F").appendFeed(job.feedRate);
        line.writeShown();
        line.writeFeedRun(words, 2, last, layerReportInterval);
    });
    // The last layer is cut at the full width even when the passes above reached it.
    line.start().append(" G1 Z").appendSingle(-job.toothWidth);
    line.append(" F").appendFeed(job.zFeedRate).writeShown();
    line.start().append(" G1").append(words[1]).append(" F").appendFeed(job.feedRate);
    line.writeCounted(lastLayerEntryReportInterval);
    line.writeFeedRun(words, 2, last, 1); // every line shown
    line.start().append(" G0 Z").appendSingle(job.safeHeight).writeShown();
}

} // namespace pulvane
