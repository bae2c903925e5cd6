#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmobtn {

// The access key a caption asks for: the character after the first ampersand that is not the last
// character of the caption (blanks at both ends ignored), in upper case; "&&" gives "&".
// No key for a caption of at most one character, one without such an ampersand, or one longer than
// a 16-bit counter can walk. The caller keeps its previous key when there is none.
std::optional<char16_t> findAccessKey(std::u16string_view caption);

// The caption as the face shows it, for readers that speak it: an ampersand marks the character
// after it and is not shown ("&&" shows one ampersand); an ampersand at the very end stays.
std::u16string stripAccessMarkers(std::u16string_view caption);

} // namespace velmobtn
