#include "pulvane/pulley_parameters.hpp"

#include "support/error.hpp"
#include "support/number_text.hpp"
#include "support/rounding.hpp"
#include "support/single_precision.hpp"

#include <string>

namespace pulvane {
namespace {

std::int16_t readInt16(std::string_view text) {
    return support::toInt16(support::parseStrictNumber(text));
}
float readSingle(std::string_view text) {
    return support::toSingle(support::parseStrictNumber(text));
}

// A feed of zero or less stalls or reverses the machine, a width of zero or less cuts nothing;
// a controller runs such a program all the same.
template <typename Value> Value requirePositive(Value value, const char* what) {
    if (!(value > 0)) {
        throw support::Error(support::ErrorKind::InvalidArgument,
                             std::string(what) + " not positive");
    }
    return value;
}

} // namespace

PulleyParameters readPulleyParameters(const JobFields& fields) {
    PulleyParameters p;
    p.feedRate = requirePositive(readInt16(fields.feedRate), "feed rate");
    p.zFeedRate = requirePositive(readInt16(fields.zFeedRate), "Z feed rate");
    p.layerDepth = readSingle(fields.layerDepth);
    p.safeHeight = readSingle(fields.safeHeight);
    p.plungeHeight = readSingle(fields.plungeHeight);
    p.boreRadius = readBoreRadius(fields);
    p.toolRadius = readToolRadius(fields);
    p.toothWidth = requirePositive(readSingle(fields.toothWidth), "tooth width");
    p.finishing = fields.finishing;
    return p;
}

} // namespace pulvane
