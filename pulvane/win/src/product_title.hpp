#pragma once

#include "product_title.h"

namespace pulvane::win {

// The title of the main window and of the about window.
inline constexpr wchar_t kProductTitle[] = L"" PULVANE_PRODUCT_TITLE;

} // namespace pulvane::win
