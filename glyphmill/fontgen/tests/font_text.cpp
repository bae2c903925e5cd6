#include "font_text.hpp"

#include "support/text_codec.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fontgen_test {

std::string readFontBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u32string listGb2312Characters() {
    std::string bytes;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            if (row == 0xD7 && cell >= 0xFA) {
                continue;
            }
            bytes += static_cast<char>(row);
            bytes += static_cast<char>(cell);
        }
    }
    return support::decodeGbk(bytes);
}

} // namespace fontgen_test
