#include "streamed_program.hpp"

#include "glyphmill/program_picture.hpp"

#include "support/error.hpp"

namespace glyphmill::cli {
namespace {

// Writes go to the system in pieces this large: few calls, and little memory however long the
// program.
constexpr std::size_t kPieceBytes = 1 << 20;

} // namespace

void StreamedProgram::open() {
    if (picture_) {
        pictureRefused_ = true;
        support::checkOutputTarget(*picture_);
        pictureRefused_ = false;
    }
    sink_ = support::openOutput(output_);
    buffer_.reserve(kPieceBytes + 256);
}

void StreamedProgram::writeLine(std::string_view line) {
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= kPieceBytes) {
        flush();
    }
}

void StreamedProgram::addPoint(const EngravingPoint& point) {
    if (picture_) {
        points_.push_back(point);
    }
}

void StreamedProgram::flush() {
    sink_->write(buffer_);
    buffer_.clear();
}

void StreamedProgram::commit() {
    flush();
    sink_->commit();
}

void StreamedProgram::savePicture() const {
    if (picture_) {
        support::writeWholeOutput(*picture_, drawProgramSvg(points_));
    }
}

} // namespace glyphmill::cli
