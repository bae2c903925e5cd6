#pragma once

#include "glyphmill/line_command.hpp"

#include "support/file_replacement.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphmill::cli {

// The text mode's program on its way to its file (or standard output) in pieces of about a
// megabyte, and its points kept only when a picture of them is wanted.
class StreamedProgram final : public ProgramTarget {
  public:
    StreamedProgram(std::filesystem::path output, std::optional<std::filesystem::path> picture)
        : output_(std::move(output)), picture_(std::move(picture)) {}

    // A picture that cannot be written is found out before the program is opened.
    void open() override;
    void writeLine(std::string_view line) override;
    void addPoint(const EngravingPoint& point) override;

    // The program complete: what is buffered written, the file put in place; then the picture.
    void commit();
    void savePicture() const;

    // Whether the failure that ended the command was the picture's.
    bool pictureRefused() const { return pictureRefused_; }

  private:
    void flush();

    std::filesystem::path output_;
    std::optional<std::filesystem::path> picture_;
    std::unique_ptr<support::OutputSink> sink_;
    std::string buffer_;
    std::vector<EngravingPoint> points_;
    bool pictureRefused_ = false;
};

} // namespace glyphmill::cli
