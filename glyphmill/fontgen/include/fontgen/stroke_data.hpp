#pragma once

#include <string_view>
#include <vector>

namespace fontgen {

// A point of a stroke's centre line in the data's own box: 1024 units wide, y pointing up,
// the em square spanning y from -124 to 900.
struct DataPoint {
    double x = 0;
    double y = 0;
};

using DataStroke = std::vector<DataPoint>;

// Reads the "medians" member of one character's JSON record: one point list per stroke, in
// writing order. Fails with an invalid-argument error when the member is missing or malformed.
std::vector<DataStroke> readMedians(std::string_view json);

} // namespace fontgen
