#include "pulvane/pulley_parameters.hpp"

#include "support/number_text.hpp"
#include "support/rounding.hpp"
#include "support/single_precision.hpp"

namespace pulvane {
namespace {

std::int16_t readInt16(std::string_view text) {
    return support::toInt16(support::parseStrictNumber(text));
}
float readSingle(std::string_view text) {
    return support::toSingle(support::parseStrictNumber(text));
}

} // namespace

PulleyParameters readPulleyParameters(const JobFields& fields) {
    PulleyParameters p;
    p.feedRate = readInt16(fields.feedRate);
    p.zFeedRate = readInt16(fields.zFeedRate);
    p.layerDepth = readSingle(fields.layerDepth);
    p.safeHeight = readSingle(fields.safeHeight);
    p.plungeHeight = readSingle(fields.plungeHeight);
    p.boreRadius = readBoreRadius(fields);
    p.toolRadius = readToolRadius(fields);
    p.toothWidth = readSingle(fields.toothWidth);
    p.finishing = fields.finishing;
    return p;
}

} // namespace pulvane
