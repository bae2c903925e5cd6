#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string_view>

namespace glyphmill {

// The longest line a font may have: a longer one is refused rather than gathered without end.
inline constexpr std::size_t kMaxFontLineBytes = 1024 * 1024;

// Hands out the lines of a font file, read in large blocks. A line comes without its line end
// (LF, or CR LF); a line is valid until the next call. A line of kMaxFontLineBytes or more (its
// line end aside, whichever it is), or
// more than kMaxFontBytes in all, fails with an invalid-argument error that says why.
class FontLines {
  public:
    explicit FontLines(std::istream& in);

    std::optional<std::string_view> next();

    // Skips to the next line that holds the bytes, without splitting the lines before it: this is
    // what lets a lookup run at the speed of reading the file.
    std::optional<std::string_view> nextContaining(std::string_view bytes);

  private:
    std::string_view unread() const;
    std::string_view takeLine(std::size_t lineEnd);
    // Moves the unread rest to the front and appends the next block; false at the end of the file.
    bool refill();
    void refuseLineOfTheLimit() const;

    std::istream& in_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::uintmax_t bytesRead_ = 0;
};

} // namespace glyphmill
