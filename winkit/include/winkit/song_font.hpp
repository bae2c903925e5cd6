#pragma once

#include <windows.h>

namespace winkit {

// The windows' text font, 宋体 in the GB2312 character set, at a size in hundredths of a point
// and the screen's dots per inch. The caller deletes it.
HFONT createSongFont(int hundredthsOfPoint, int dpi);

} // namespace winkit
