#include "font_lines.hpp"

#include "font_file.hpp"

#include "support/error.hpp"

#include <algorithm>
#include <cstring>

namespace glyphmill {
namespace {

// Large enough that reading costs what the disk costs, small enough to stay in the cache.
constexpr std::size_t kBlockSize = 256 * 1024;
// The longest line a font may have, with its line end: one limit for LF and CR LF alike.
constexpr std::size_t kMaxLineBuffer = kMaxFontLineBytes + 1;

constexpr const char* kLineTooLong = "有一行长于1 MB";

[[noreturn]] void refuseFont(const char* reason) {
    throw support::Error(support::ErrorKind::InvalidArgument, reason);
}

} // namespace

FontLines::FontLines(std::istream& in)
    : in_(in), buffer_(new char[kBlockSize]), capacity_(kBlockSize) {}

std::string_view FontLines::unread() const {
    return {buffer_.get() + begin_, end_ - begin_};
}

std::string_view FontLines::takeLine(std::size_t lineEnd) {
    std::string_view line(buffer_.get() + begin_, lineEnd - begin_);
    begin_ = lineEnd < end_ ? lineEnd + 1 : end_;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

bool FontLines::refill() {
    if (atEnd_) {
        return false;
    }
    const std::size_t kept = end_ - begin_;
    if (kept == capacity_) {
        // One line longer than a block: make room for it, up to the longest line a font may have.
        if (capacity_ >= kMaxLineBuffer) {
            refuseFont(kLineTooLong);
        }
        const std::size_t larger = std::min(capacity_ * 2, kMaxLineBuffer);
        auto buffer = std::make_unique<char[]>(larger);
        std::memcpy(buffer.get(), buffer_.get() + begin_, kept);
        buffer_ = std::move(buffer);
        capacity_ = larger;
    } else if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    }
    begin_ = 0;
    end_ = kept;
    in_.read(buffer_.get() + end_, static_cast<std::streamsize>(capacity_ - end_));
    const auto received = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        throw support::Error(support::ErrorKind::FileError, "read error in the font file");
    }
    end_ += received;
    bytesRead_ += received;
    if (bytesRead_ > kMaxFontBytes) {
        refuseFont("文件大于256 MB"); // a file that grows while it is read
    }
    atEnd_ = received == 0 || !in_;
    refuseLineOfTheLimit();
    return true;
}

// A full buffer of the largest size holds, from its start (always a line's start), either a
// longest line with CR LF or a line one byte too long with LF: only the second is refused.
void FontLines::refuseLineOfTheLimit() const {
    const char* data = buffer_.get();
    if (capacity_ == kMaxLineBuffer && end_ == capacity_ && data[capacity_ - 1] == '\n' &&
        data[capacity_ - 2] != '\r' && std::memchr(data, '\n', capacity_ - 1) == nullptr) {
        refuseFont(kLineTooLong);
    }
}

std::optional<std::string_view> FontLines::next() {
    for (;;) {
        const std::size_t newline = unread().find('\n');
        if (newline != std::string_view::npos) {
            return takeLine(begin_ + newline);
        }
        if (!refill()) {
            break;
        }
    }
    if (begin_ < end_) {
        return takeLine(end_);
    }
    return std::nullopt;
}

std::optional<std::string_view> FontLines::nextContaining(std::string_view bytes) {
    for (;;) {
        // Only whole lines are searched; the cut-off last line waits for the next block, or is the
        // file's last line once the file has ended.
        const std::string_view text = unread();
        const std::size_t lastNewline = text.rfind('\n');
        const std::string_view whole =
            atEnd_ ? text : text.substr(0, lastNewline == std::string_view::npos ? 0 : lastNewline);
        const std::size_t found = whole.find(bytes);
        if (found != std::string_view::npos) {
            const std::size_t lineStart = text.rfind('\n', found);
            begin_ += lineStart == std::string_view::npos ? 0 : lineStart + 1;
            const std::size_t newline = unread().find('\n');
            return takeLine(newline == std::string_view::npos ? end_ : begin_ + newline);
        }
        if (lastNewline != std::string_view::npos) {
            begin_ += lastNewline + 1;
        }
        if (!refill()) {
            begin_ = end_;
            return std::nullopt;
        }
    }
}

} // namespace glyphmill
