#pragma once

namespace pulvane {

// Refuses a layer depth whose layered passes would never reach the full depth: zero or less, or
// so small against the depth that subtracting it in single precision leaves the height unchanged.
// Fails with JobRefused.
void checkLayerDepth(float layerDepth, float fullDepth);

} // namespace pulvane
