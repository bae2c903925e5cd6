#pragma once

#include "pulvane/write_buffer.hpp"
#include "support/file_replacement.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace pulvane {

// Hands filled buffers to an output on a thread of its own, in order, while the caller fills the
// next one: formatting a job and writing it overlap, so a job costs about what its bytes cost.
// A fixed set of buffers keeps memory flat whatever the job's size.
class BackgroundWriter {
  public:
    BackgroundWriter(support::OutputSink& out, std::size_t bufferSize, std::size_t bufferCount);
    // Stops the thread; buffers not yet written are dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // A buffer that is not being written, once one is free. A failed write is rethrown here.
    WriteBuffer& takeFreeBuffer();
    // The first `size` bytes of a buffer from takeFreeBuffer go to the output after those
    // submitted before; the buffer comes back free once they are written.
    void submit(WriteBuffer& buffer, std::size_t size);
    // Waits until everything submitted is written; a failed write is rethrown here.
    void finish();

  private:
    struct Piece {
        WriteBuffer* buffer;
        std::size_t size;
    };

    void writePieces();
    void rethrowFailure();

    support::OutputSink& out_;
    std::vector<WriteBuffer> buffers_;
    std::vector<WriteBuffer*> free_;
    std::deque<Piece> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

} // namespace pulvane
