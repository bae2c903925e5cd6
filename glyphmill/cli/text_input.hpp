#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glyphmill::cli {

// An argument or a file as UTF-8, strictly: a byte sequence that is not UTF-8 (or that encodes a
// surrogate) fails with an invalid-argument error naming `what`, instead of becoming a substitute
// character that might match a damaged font line.
std::u32string decodeStrictUtf8(std::string_view bytes, const std::string& what);

// A text as it is engraved: CR LF, LF and a lone CR each end a line, a final line end starts no
// new line.
std::u32string normaliseLineEnds(std::u32string text);

// A file's bytes, at most 64 MB; a file that cannot be read or is too large fails with an
// invalid-argument error that starts with `what`.
std::string readInputFile(const std::filesystem::path& file, const std::string& what);

// A text file: UTF-8 with or without a byte-order mark, at most 64 MB. A file that cannot be read,
// is too large or is not UTF-8 fails with an invalid-argument error that names it.
std::u32string readTextFile(const std::filesystem::path& file);

} // namespace glyphmill::cli
