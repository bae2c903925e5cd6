#include "background_writer.hpp"

namespace pulvane {

BackgroundWriter::BackgroundWriter(support::OutputSink& out, std::size_t bufferSize,
                                   std::size_t bufferCount)
    : out_(out) {
    buffers_.reserve(bufferCount);
    for (std::size_t i = 0; i < bufferCount; ++i) {
        free_.push_back(&buffers_.emplace_back(bufferSize));
    }
    thread_ = std::thread([this] { writePieces(); });
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

WriteBuffer& BackgroundWriter::takeFreeBuffer() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty() || failure_; });
    rethrowFailure();
    WriteBuffer* buffer = free_.back();
    free_.pop_back();
    return *buffer;
}

void BackgroundWriter::submit(WriteBuffer& buffer, std::size_t size) {
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back({&buffer, size});
    }
    changed_.notify_all();
}

void BackgroundWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queued_.empty() && !writing_) || failure_; });
    rethrowFailure();
}

void BackgroundWriter::rethrowFailure() {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void BackgroundWriter::writePieces() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (stopping_ || failure_) {
            return;
        }
        const Piece piece = queued_.front();
        queued_.pop_front();
        writing_ = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            out_.write(std::string_view(piece.buffer->data(), piece.size));
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        writing_ = false;
        free_.push_back(piece.buffer);
        failure_ = failure;
        changed_.notify_all();
    }
}

} // namespace pulvane
