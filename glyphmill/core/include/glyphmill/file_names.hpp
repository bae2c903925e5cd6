#pragma once

namespace glyphmill {

// The files that glyphmill reads and writes in its own folder.
inline constexpr const char* kFontFileName = "gbcbig.shp";
inline constexpr const char* kOutputFileName = "output.nc";

} // namespace glyphmill
