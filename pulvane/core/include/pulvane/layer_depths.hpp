#pragma once

#include <functional>

namespace pulvane {

// Refuses a layer depth whose layered passes would never reach the full depth: zero or less, or
// so small against the depth that subtracting it in single precision leaves the height unchanged.
// Fails with JobRefused.
void checkLayerDepth(float layerDepth, float fullDepth);

// Calls cutLayer with the height of every layered pass, from -layerDepth down to the last height
// not below -fullDepth, for a layer depth that checkLayerDepth accepts. The final pass at the full
// depth is the caller's.
void forEachLayerHeight(float layerDepth, float fullDepth,
                        const std::function<void(float z)>& cutLayer);

} // namespace pulvane
