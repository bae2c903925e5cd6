#include "glyphmill/stroke_table.hpp"

#include "support/error.hpp"

#include <string>

namespace glyphmill {
namespace {

void checkPosition(int position) {
    if (position < 1 || position > StrokeTable::kCapacity) {
        throw support::Error(support::ErrorKind::SubscriptOutOfRange,
                             "subscript out of range: stroke point " + std::to_string(position));
    }
}

} // namespace

void StrokeTable::append(const StrokePoint& point) {
    checkPosition(size_ + 1);
    points_[static_cast<std::size_t>(size_)] = point;
    ++size_;
}

const StrokePoint& StrokeTable::at(int position) const {
    checkPosition(position);
    return points_[static_cast<std::size_t>(position - 1)];
}

} // namespace glyphmill
