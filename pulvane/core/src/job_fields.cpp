#include "pulvane/job_fields.hpp"

#include "pulvane/groove_catalogue.hpp"
#include "pulvane/groove_contour.hpp"
#include "support/error.hpp"
#include "support/number_format.hpp"
#include "support/number_text.hpp"
#include "support/rounding.hpp"
#include "support/single_precision.hpp"

#include <cmath>

namespace pulvane {

JobFields loadJobFields() {
    JobFields fields;
    refreshOutsideDiameter(fields);
    refreshGrooveArcDiameter(fields);
    return fields;
}

PreviewExtentTexts selectPreviewExtentTexts(const JobFields& fields) {
    return {fields.outsideDiameter, fields.allowance, fields.cutterDiameter};
}

std::string formatOutsideDiameter(std::string_view toothCountText, int grooveIndex) {
    const double teeth = support::parseStrictNumber(toothCountText);
    const double diameter = computeDisplayedOutsideDiameter(findGrooveType(grooveIndex), teeth);
    if (!std::isfinite(diameter)) {
        throw support::Error(support::ErrorKind::Overflow, "overflow: outside diameter");
    }
    return support::formatDouble(support::roundToDecimals(diameter, 3));
}

std::string formatGrooveArcDiameter(int grooveIndex) {
    return support::formatSingle(
        support::toSingle(2.0 * findGrooveCornerRadius(findGrooveType(grooveIndex))));
}

void refreshOutsideDiameter(JobFields& fields) {
    try {
        fields.outsideDiameter = formatOutsideDiameter(fields.toothCount, fields.grooveIndex);
    } catch (const support::Error&) {
        // A half-typed tooth count or an empty selection keeps the last good display.
    }
}

void refreshGrooveArcDiameter(JobFields& fields) {
    try {
        fields.grooveArcDiameter = formatGrooveArcDiameter(fields.grooveIndex);
    } catch (const support::Error&) {
        // No selection keeps the last good display.
    }
}

} // namespace pulvane
