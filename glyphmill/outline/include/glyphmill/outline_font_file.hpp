#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace glyphmill {

// What a font file holds, told by its first four bytes, never by its name.
enum class FontFileKind { Shape, Outline, OutlineCollection };
FontFileKind detectFontFileKind(std::string_view firstBytes);
// The same for a file; a file that cannot be read counts as a shape font, whose reader then says
// why it cannot read it.
FontFileKind detectFontFileKind(const std::filesystem::path& file);

// The whole of an outline font file, read after the checks that keep hostile input out: a file
// that is not a regular file, or larger than its kind allows, fails with an invalid-argument error
// that says why (UTF-8); a file that cannot be opened fails with a file error.
std::vector<unsigned char> readOutlineFontFile(const std::filesystem::path& file);

} // namespace glyphmill
