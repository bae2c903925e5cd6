#include "pulvane/job_size.hpp"

#include "coordinate_words.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/tooth_code.hpp"
#include "support/gcode_number.hpp"

#include <string>

namespace pulvane {
namespace {

std::string single(float value) {
    return support::formatGcodeSingle(value);
}

// The digits of every whole number from 1 to n.
std::uint64_t digitsUpTo(std::int64_t n) {
    std::uint64_t total = 0;
    for (std::int64_t low = 1, digits = 1; low <= n; low *= 10, ++digits) {
        const std::int64_t high = n / 10 < low ? n : low * 10 - 1;
        total += static_cast<std::uint64_t>(high - low + 1) * static_cast<std::uint64_t>(digits);
    }
    return total;
}

// The layered passes, the same for the bore and every contour: how many, and the length of all
// their height texts together.
struct LayerHeights {
    std::uint64_t count = 0;
    std::uint64_t textBytes = 0;
};

LayerHeights measureLayerHeights(const PulleyParameters& job) {
    LayerHeights layers;
    char text[support::gcodeSingleMaxSize];
    forEachLayerHeight(job.layerDepth, job.toothWidth, [&](float z) {
        ++layers.count;
        layers.textBytes += support::writeGcodeSingle(z, text);
    });
    return layers;
}

// Counts lines as GcodeLine writes them: "N", the number, the rest, CR LF. The lines of one
// emitter are numbered without gaps, so their numbers' digits are counted per block.
class SizeCount {
  public:
    explicit SizeCount(std::int64_t firstLineNumber) : next_(firstLineNumber) {}

    // `count` lines whose texts after their numbers, CR LF not included, add up to `restBytes`.
    void add(std::uint64_t count, std::uint64_t restBytes) {
        const std::int64_t last = next_ + static_cast<std::int64_t>(count) - 1;
        size_.bytes += 3 * count + digitsUpTo(last) - digitsUpTo(next_ - 1) + restBytes;
        size_.lines += count;
        next_ = last + 1;
    }
    void add(const std::string& rest) { add(1, rest.size()); }

    JobSize result() const {
        JobSize size = size_;
        size.lastLineNumber = next_ - 1;
        return size;
    }

  private:
    std::int64_t next_;
    JobSize size_;
};

void countBoreCode(SizeCount& count, const PulleyParameters& job, const LayerHeights& layers) {
    const float radius = job.boreRadius - job.toolRadius;
    const std::string feed = " F" + std::to_string(job.feedRate);
    const std::string zFeed = " F" + std::to_string(job.zFeedRate);
    count.add(" G0 X" + single(radius) + " Y0 Z" + single(job.safeHeight));
    count.add(" G0 Z" + single(job.plungeHeight));
    // Per layer: " G1 Z" z zFeed, the arc out and the arc back.
    const std::string outward = " G3 X" + single(-radius) + " R" + single(radius) + feed;
    const std::string back = " X" + single(radius) + " R" + single(radius) + " ";
    const std::uint64_t layerRest = (" G1 Z" + zFeed).size() + outward.size() + back.size();
    count.add(3 * layers.count, layers.count * layerRest + layers.textBytes);
    count.add(" G1 Z" + single(-job.toothWidth) + zFeed);
    count.add(" G3 X" + single(-radius) + "R" + single(radius) + feed);
    count.add(" X" + single(radius) + "R" + single(radius));
    count.add(" G0 Z" + single(job.safeHeight));
}

void countToothCode(SizeCount& count, const PulleyParameters& job, const LayerHeights& layers,
                    std::span<const PathPoint> contour) {
    checkContourPoints(contour);
    const CoordinateWords words(contour);
    const std::size_t last = contour.size() - 1;
    // The contour run from point 2 to the last, CR LF included in the words' line texts.
    const std::uint64_t runLines = last - 1;
    const std::uint64_t runRest = words.starts()[last + 1] - words.starts()[2] - 2 * runLines;
    const std::string zFeed = " F" + std::to_string(job.zFeedRate);
    const std::string entry = " G1" + std::string(words[1]) + " F" + std::to_string(job.feedRate);
    count.add(" G0" + std::string(words[0]) + " Z" + single(job.safeHeight));
    count.add(" G0 Z" + single(job.plungeHeight));
    // Per layer: " G1 Z" z zFeed, the entry line and the run.
    const std::uint64_t layerRest = (" G1 Z" + zFeed).size() + entry.size() + runRest;
    count.add((2 + runLines) * layers.count, layers.count * layerRest + layers.textBytes);
    count.add(" G1 Z" + single(-job.toothWidth) + zFeed);
    count.add(entry);
    count.add(runLines, runRest);
    count.add(" G0 Z" + single(job.safeHeight));
}

} // namespace

JobSize measureJob(const PulleyParameters& job, bool includeBore, const JobContours& contours) {
    checkJob(job, includeBore, contours);
    const LayerHeights layers = measureLayerHeights(job);
    SizeCount count(firstJobLineNumber);
    count.add(" G0 G90 Z" + single(job.safeHeight) + " S4774 M3");
    if (includeBore) {
        countBoreCode(count, job, layers);
    }
    if (job.finishing) {
        countToothCode(count, job, layers, contours.roughing);
    }
    countToothCode(count, job, layers, contours.finishing);
    return count.result();
}

} // namespace pulvane
