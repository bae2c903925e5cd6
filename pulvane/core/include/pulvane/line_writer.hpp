#pragma once

#include "pulvane/write_buffer.hpp"
#include "support/file_replacement.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pulvane {

// Where G-code lines go; every line ends with CR LF.
class LineWriter {
  public:
    virtual ~LineWriter() = default;
    virtual void writeLine(std::string_view line) = 0;

    // Room for at least `size` bytes of whole lines, each already ending with CR LF, that the
    // caller writes in place and hands over with commitLines. Long runs of lines go this way so
    // that a file writer can take them without a copy; by default they are staged here and passed
    // to writeLine one by one.
    virtual char* lineSpace(std::size_t size);
    virtual void commitLines(std::size_t size);

  private:
    std::string staged_;
};

class BackgroundWriter;

// Writes lines to an output (a replaced file, standard output) through large buffers that a thread
// of their own writes while the next ones are filled, so that a job of millions of lines costs
// little more than its bytes. Failures are those of the output (support::Error of kind FileError).
class BufferedFileWriter final : public LineWriter {
  public:
    explicit BufferedFileWriter(support::OutputSink& out);
    // Without close(), what was not yet written is dropped and the output is not committed.
    ~BufferedFileWriter() override;
    BufferedFileWriter(const BufferedFileWriter&) = delete;
    BufferedFileWriter& operator=(const BufferedFileWriter&) = delete;

    void writeLine(std::string_view line) override;
    char* lineSpace(std::size_t size) override;
    void commitLines(std::size_t size) override;
    // Writes what is buffered and commits the output; it is complete only if this succeeds.
    void close();

  private:
    void handOverPages();

    support::OutputSink& out_;
    std::unique_ptr<BackgroundWriter> writer_;
    WriteBuffer* buffer_;
    std::size_t used_ = 0;
};

} // namespace pulvane
