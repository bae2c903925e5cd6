#include "pulvane/layer_depths.hpp"

#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"

namespace pulvane {

void checkLayerDepth(float layerDepth, float fullDepth) {
    if (!(layerDepth > 0)) {
        throw JobRefused(messages::layerDepthNotPositive);
    }
    // The same single-precision descent the emitters make; each step lowers z by at least half a
    // unit in its last place until it stalls or passes the depth, so this ends quickly.
    for (float z = -layerDepth; z >= -fullDepth;) {
        const float next = z - layerDepth;
        if (next == z) {
            throw JobRefused(messages::layerDepthTooSmall);
        }
        z = next;
    }
}

void forEachLayerHeight(float layerDepth, float fullDepth,
                        const std::function<void(float z)>& cutLayer) {
    // Heights accumulate in single precision, as the machines' programs always have.
    for (float z = -layerDepth; z >= -fullDepth; z = z - layerDepth) {
        cutLayer(z);
    }
}

} // namespace pulvane
