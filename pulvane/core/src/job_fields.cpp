#include "pulvane/job_fields.hpp"

#include "pulvane/geometry_constants.hpp"
#include "pulvane/groove_catalogue.hpp"
#include "pulvane/preview_geometry.hpp"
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

std::int16_t readToothCount(std::string_view text) {
    return support::toInt16(support::parseStrictNumber(text));
}

float readToolRadius(const JobFields& fields) {
    const float radius = support::toSingle(support::parseStrictNumber(fields.cutterDiameter) / 2);
    // A cutter without a diameter cuts nothing: every contour would be the bare outline.
    if (!(radius > 0)) {
        throw support::Error(support::ErrorKind::InvalidArgument, "cutter diameter not positive");
    }
    return radius;
}

float readRoughingOffset(const JobFields& fields, float toolRadius) {
    return support::toSingle(support::parseStrictNumber(fields.allowance) + toolRadius);
}

float readBoreRadius(const JobFields& fields) {
    return support::toSingle(support::parseStrictNumber(fields.boreDiameter) / 2);
}

PreviewExtentTexts selectPreviewExtentTexts(const JobFields& fields) {
    return {fields.outsideDiameter, fields.allowance, fields.cutterDiameter};
}

float readPreviewExtent(const PreviewExtentTexts& texts) {
    return computePreviewExtent(support::parseStrictNumber(texts.outsideDiameter),
                                support::parseStrictNumber(texts.allowance),
                                support::parseStrictNumber(texts.cutterDiameter));
}

std::string formatOutsideDiameter(std::string_view toothCountText, int grooveIndex) {
    const double teeth = support::parseStrictNumber(toothCountText);
    const double diameter = teeth * lookUpGroove(grooveIndex).pitch / double{piApprox};
    if (!std::isfinite(diameter)) {
        throw support::Error(support::ErrorKind::Overflow, "overflow: outside diameter");
    }
    return support::formatDouble(support::roundToDecimals(diameter, 3));
}

std::string formatGrooveArcDiameter(int grooveIndex) {
    return support::formatSingle(
        support::toSingle(2.0 * lookUpGroove(grooveIndex).grooveArcRadius));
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
