#pragma once

#include "winkit/dpi_scaling.hpp"
#include "winkit/song_font.hpp"

namespace pulvane::win {

using winkit::readScreenDpi;
using winkit::scaleToDpi;

// The pulvane windows' text font: 宋体 at 9 points.
inline HFONT createSongFont(int dpi) {
    return winkit::createSongFont(900, dpi);
}

} // namespace pulvane::win
