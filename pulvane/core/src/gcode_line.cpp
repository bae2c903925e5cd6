#include "gcode_line.hpp"

#include "support/number_format.hpp"
#include "support/rounding.hpp"

#include <charconv>

namespace pulvane {

GcodeLine::GcodeLine(std::int32_t& lineNumber, LineWriter& out, const ProgressCallback& progress)
    : lineNumber_(lineNumber), out_(out), progress_(progress) {}

GcodeLine& GcodeLine::start() {
    text_.assign(1, 'N');
    return append(lineNumber_);
}

GcodeLine& GcodeLine::append(std::string_view text) {
    text_.append(text);
    return *this;
}

GcodeLine& GcodeLine::append(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    return *this;
}

GcodeLine& GcodeLine::appendSingle(float value) {
    return append(support::formatSingle(value));
}

void GcodeLine::writeShown() {
    out_.writeLine(text_);
    report();
    advance();
}

void GcodeLine::writeCounted(std::int32_t interval) {
    out_.writeLine(text_);
    if (lineNumber_ % interval == 0) {
        report();
    }
    advance();
}

void GcodeLine::report() {
    if (progress_ && progress_(text_) == Progress::Stop) {
        throw WritingStopped();
    }
}

void GcodeLine::advance() {
    lineNumber_ = support::checkedAdd32(lineNumber_, 1);
}

} // namespace pulvane
