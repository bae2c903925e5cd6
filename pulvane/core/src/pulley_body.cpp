#include "pulvane/pulley_body.hpp"

#include "pulvane/job_refused.hpp"
#include "pulvane/messages.hpp"

#include <algorithm>
#include <cmath>

namespace pulvane {
namespace {

double radiusOf(const PathPoint& p) {
    return std::hypot(double{p.x}, double{p.y});
}

} // namespace

void checkPulleyBody(const PulleyBody& body, const ToolPaths& paths, const PulleyParameters& job,
                     bool includeBore) {
    if (!body.hasParts() || paths.nominalProfile.empty()) {
        return;
    }
    const auto [innermost, outermost] = std::ranges::minmax(paths.nominalProfile, {}, radiusOf);
    const float outside = static_cast<float>(radiusOf(outermost));
    const double root = radiusOf(innermost);
    const float bore = includeBore ? job.boreRadius : 0;
    const bool flanged = body.flangeDiameter > 0;
    const bool hubbed = body.hubDiameter > 0;
    // Compared as the contours and the job hold them, in single precision.
    if (flanged && !(static_cast<float>(body.flangeDiameter / 2) > outside)) {
        throw JobRefused(messages::flangeTooSmall);
    }
    if (hubbed && !(static_cast<float>(body.hubDiameter / 2) > bore)) {
        throw JobRefused(messages::hubTooSmall);
    }
    if (body.setScrewDiameter > 0 && hubbed && body.setScrewDiameter > body.hubHeight) {
        throw JobRefused(messages::setScrewTooWide);
    }
    const bool hubOnTeeth = hubbed && flanged && body.flangeSides == 1;
    const bool hubOnFlange = hubbed && flanged && body.flangeSides == 2;
    const bool fits =
        (!flanged || (body.flangeHeight > 0 && (body.flangeSides == 1 || body.flangeSides == 2))) &&
        (!hubbed || body.hubHeight > 0) &&
        // A hub against the teeth stays inside their roots; against a flange, it differs from it.
        (!hubOnTeeth || body.hubDiameter / 2 < root) &&
        (!hubOnFlange || body.hubDiameter != body.flangeDiameter) &&
        (!hubbed || flanged || body.hubDiameter / 2 < root) &&
        // The hole crosses the bore: narrower than most of it, and inside the hub's height.
        (body.setScrewDiameter == 0 ||
         (hubbed && includeBore && body.setScrewDiameter > 0 &&
          body.setScrewDiameter < 0.8 * 2 * bore && body.setScrewDiameter < body.hubHeight));
    if (!fits || !std::isfinite(body.flangeDiameter + body.flangeHeight + body.hubDiameter +
                                body.hubHeight + body.setScrewDiameter)) {
        throw JobRefused(messages::parametersIncorrect);
    }
}

} // namespace pulvane
