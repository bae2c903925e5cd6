#include "pulvane/bore_code.hpp"

#include "pulvane/job_refused.hpp"
#include "pulvane/layer_depths.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/program_writer.hpp"

namespace pulvane {

void checkBoreCode(const PulleyParameters& job) {
    checkLayerDepth(job.layerDepth, job.toothWidth);
    // An arc with R zero or less is no arc, and a negative R is a different arc on every
    // controller.
    if (!(job.boreRadius - job.toolRadius > 0)) {
        throw JobRefused(messages::parametersIncorrect);
    }
}

void writeBoreCode(ProgramLines& line, const PulleyParameters& job) {
    checkBoreCode(job);
    const float radius = job.boreRadius - job.toolRadius;
    // The original programs end the layered passes' second arc with a blank and write the last
    // layer's arcs without the blank before R; machines accept both, the dialects keep one form.
    const bool original = line.dialect().original;
    const std::string_view layerArcEnd = original ? " " : "";
    const std::string_view lastRadius = original ? "R" : " R";
    line.start().append(" G0 X").appendSingle(radius).append(" Y").appendSingle(0);
    line.append(" Z").appendSingle(job.safeHeight).writeShown();
    line.start().append(" G0 Z").appendSingle(job.plungeHeight).writeShown();
    line.writeLayers(job.layerDepth, job.toothWidth, [&] {
        line.start().append(" G1 Z").appendLayerHeight().append(" F").appendFeed(job.zFeedRate);
        line.writeShown();
        line.start().append(" G3 X").appendSingle(-radius).append(" R").appendSingle(radius);
        line.append(" F").appendFeed(job.feedRate).writeShown();
        line.start().append(" X").appendSingle(radius).append(" R").appendSingle(radius);
        line.append(layerArcEnd).writeShown();
    });
    // The last layer is cut at the full depth even when the passes above reached it.
    line.start().append(" G1 Z").appendSingle(-job.toothWidth);
    line.append(" F").appendFeed(job.zFeedRate).writeShown();
    line.start().append(" G3 X").appendSingle(-radius).append(lastRadius).appendSingle(radius);
    line.append(" F").appendFeed(job.feedRate).writeShown();
    line.start().append(" X").appendSingle(radius).append(lastRadius).appendSingle(radius);
    line.writeShown();
    line.start().append(" G0 Z").appendSingle(job.safeHeight).writeShown();
}

} // namespace pulvane
