#include "pulvane/groove_contour.hpp"

#include "pulvane/geometry_constants.hpp"
#include "pulvane/groove_catalogue.hpp"
#include "pulvane/messages.hpp"
#include "pulvane/tooth_gap_path.hpp"
#include "pulvane/trapezoid_gap_path.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace pulvane {

GrooveContour computeGrooveContour(const GrooveType& type, std::int16_t toothCount, float offset) {
    switch (type.shape) {
    case GrooveShape::HtdArcs: {
        const ContourConstruction c =
            constructToothGap(toothCount, lookUpGroove(type.catalogueRow), offset);
        return {buildToothGapContour(c, sampleHalfGap(c)), c.rootRadius};
    }
    case GrooveShape::Trapezoid: {
        const TrapezoidConstruction c = constructTrapezoidGap(toothCount, type, offset);
        const double angle = c.toothAngle;
        return {assembleToothGapContour(toothCount, sampleTrapezoidHalfGap(c),
                                        [angle](int t) {
                                            return std::pair(std::cos(-t * angle),
                                                             std::sin(-t * angle));
                                        }),
                static_cast<float>(c.rootRadius)};
    }
    }
    return {};
}

float findGrooveCornerRadius(const GrooveType& type) {
    switch (type.shape) {
    case GrooveShape::HtdArcs:
        return lookUpGroove(type.catalogueRow).grooveArcRadius;
    case GrooveShape::Trapezoid:
        return static_cast<float>(type.groove.rootRadius);
    }
    return 0;
}

double computeDisplayedOutsideDiameter(const GrooveType& type, double teeth) {
    switch (type.shape) {
    case GrooveShape::HtdArcs:
        return teeth * lookUpGroove(type.catalogueRow).pitch / double{piApprox};
    case GrooveShape::Trapezoid:
        return teeth * type.pitch / std::numbers::pi - 2 * type.pitchLineDifferential;
    }
    return 0;
}

std::string warnAboutToothCount(const GrooveType& type, std::int16_t toothCount) {
    if (toothCount >= type.minimumTeeth) {
        return {};
    }
    return std::string(messages::fewerTeethThanListed) + std::to_string(type.minimumTeeth);
}

} // namespace pulvane
