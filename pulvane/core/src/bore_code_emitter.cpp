#include "pulvane/bore_code.hpp"

#include "gcode_line.hpp"
#include "pulvane/job_refused.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/messages.hpp"

namespace pulvane {

void checkBoreCode(const PulleyParameters& job) {
    checkLayerDepth(job.layerDepth, job.toothWidth);
    // An arc with R zero or less is no arc, and a negative R is a different arc on every
    // controller.
    if (!(job.boreRadius - job.toolRadius > 0)) {
        throw JobRefused(messages::parametersIncorrect);
    }
}

void writeBoreCode(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress,
                   const PulleyParameters& job) {
    checkBoreCode(job);
    const float radius = job.boreRadius - job.toolRadius;
    GcodeLine line(lineNumber, out, progress);
    line.start().append(" G0 X").appendSingle(radius).append(" Y0 Z").appendSingle(job.safeHeight);
    line.writeShown();
    line.start().append(" G0 Z").appendSingle(job.plungeHeight).writeShown();
    forEachLayerHeight(job.layerDepth, job.toothWidth, [&](float z) {
        line.start().append(" G1 Z").appendSingle(z).append(" F").append(job.zFeedRate);
        line.writeShown();
        line.start().append(" G3 X").appendSingle(-radius).append(" R").appendSingle(radius);
        line.append(" F").append(job.feedRate).writeShown();
        // Layered passes have always ended this line with a blank; machines accept it.
        line.start().append(" X").appendSingle(radius).append(" R").appendSingle(radius);
        line.append(" ").writeShown();
    });
    // The last layer is cut at the full depth even when the passes above reached it, and its arcs
    // are written without the blank before R.
    line.start().append(" G1 Z").appendSingle(-job.toothWidth).append(" F").append(job.zFeedRate);
    line.writeShown();
    line.start().append(" G3 X").appendSingle(-radius).append("R").appendSingle(radius);
    line.append(" F").append(job.feedRate).writeShown();
    line.start().append(" X").appendSingle(radius).append("R").appendSingle(radius).writeShown();
    line.start().append(" G0 Z").appendSingle(job.safeHeight).writeShown();
}

} // namespace pulvane
