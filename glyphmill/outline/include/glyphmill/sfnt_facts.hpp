#pragma once

#include <optional>
#include <span>
#include <string>

namespace glyphmill {

// What a platform engine that opens fonts by name needs to know of face `index` of a font file
// before it can ask for it: its family name (the 'name' table's family, Windows platform, English
// where there is one) and whether its outlines are cubic (a 'CFF ' table).
struct SfntFacts {
    std::u16string family;
    bool cubic = false;
};

// Nothing when the bytes hold no such face or its tables lie outside them.
std::optional<SfntFacts> readSfntFacts(std::span<const unsigned char> bytes, long index);

} // namespace glyphmill
