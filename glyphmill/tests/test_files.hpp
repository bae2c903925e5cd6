#pragma once

#include "support/text_codec.hpp"
#include "temporary_folder.hpp"

#include <initializer_list>
#include <string>

// The fonts of the tests that run commands on real files, and (through temporary_folder.hpp) their
// folders and whole-file reads and writes.

// A GBK font text from lines joined with CR LF.
inline std::string gbkFont(std::initializer_list<std::u32string> lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += support::encodeGbk(line) + "\r\n";
    }
    return bytes;
}
