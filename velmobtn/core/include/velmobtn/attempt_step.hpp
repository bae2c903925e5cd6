#pragma once

namespace velmobtn {

// Runs one step of a sequence that must go on when a step fails (painting a face, the hover
// tick): the failure skips that step only.
template <typename Step> void attemptStep(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace velmobtn
