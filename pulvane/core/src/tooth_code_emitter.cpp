#include "pulvane/tooth_code.hpp"

#include "gcode_line.hpp"
#include "pulvane/layer_depths.hpp"
#include "support/error.hpp"
#include "support/number_format.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace pulvane {
namespace {

constexpr std::int32_t layerReportInterval = 200;
constexpr std::int32_t lastLayerEntryReportInterval = 2000;

// The "X.. Y.." words of every contour point, formatted once: each layer repeats them, and
// formatting dominates the cost of a job of millions of lines.
class CoordinateWords {
  public:
    explicit CoordinateWords(std::span<const PathPoint> contour) {
        starts_.reserve(contour.size() + 1);
        for (const PathPoint& p : contour) {
            starts_.push_back(text_.size());
            text_.append(" X").append(support::formatSingle(p.x));
            text_.append(" Y").append(support::formatSingle(p.y));
        }
        starts_.push_back(text_.size());
    }

    std::string_view operator[](std::size_t i) const {
        return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }

  private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

} // namespace

void writeToothCode(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress,
                    const PulleyParameters& job, std::span<const PathPoint> contour) {
    if (contour.size() < 2) {
        throw support::Error(support::ErrorKind::SubscriptOutOfRange,
                             "subscript out of range: the contour has fewer than two points");
    }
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
        for (std::size_t i = 2; i <= last; ++i) {
            line.start().append(" G1").append(words[i]).writeCounted(layerReportInterval);
        }
    });
    // The last layer is cut at the full width even when the passes above reached it.
    line.start().append(" G1 Z").appendSingle(-job.toothWidth).append(" F").append(job.zFeedRate);
    line.writeShown();
    line.start().append(" G1").append(words[1]).append(" F").append(job.feedRate);
    line.writeCounted(lastLayerEntryReportInterval);
    for (std::size_t i = 2; i <= last; ++i) {
        line.start().append(" G1").append(words[i]).writeShown();
    }
    line.start().append(" G0 Z").appendSingle(job.safeHeight).writeShown();
}

} // namespace pulvane
