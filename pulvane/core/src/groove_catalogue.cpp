#include "pulvane/groove_catalogue.hpp"

#include "support/error.hpp"

#include <array>
#include <string>

namespace pulvane {
namespace {

// The system's own values, each stored as the nearest single-precision number.
constexpr std::array<GrooveProfile, catalogueRows> catalogue = {{
    {3.0f, 1.28f, 0.381f, 0.91f, 0.29f},
    {5.0f, 2.16f, 0.572f, 1.56f, 0.48f},
    {8.0f, 3.54f, 0.686f, 2.57f, 0.78f},
    {14.0f, 6.3f, 1.895f, 4.63f, 1.36f},
    {20.0f, 8.6f, 2.16f, 6.84f, 1.95f},
    {},
}};

} // namespace

int findGrooveIndex(std::string_view name) {
    for (std::size_t i = 0; i < grooveNames.size(); ++i) {
        if (grooveNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const GrooveType& findGrooveType(int index) {
    if (index < 0 || index >= static_cast<int>(grooveTypes.size())) {
        throw support::Error(support::ErrorKind::SubscriptOutOfRange,
                             "subscript out of range: groove type " + std::to_string(index));
    }
    return grooveTypes[static_cast<std::size_t>(index)];
}

GrooveProfile lookUpGroove(int index) {
    if (index < 0 || index >= catalogueRows) {
        throw support::Error(support::ErrorKind::SubscriptOutOfRange,
                             "subscript out of range: groove row " + std::to_string(index));
    }
    return catalogue[static_cast<std::size_t>(index)];
}

} // namespace pulvane
