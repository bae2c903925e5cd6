#include "support/option_table.hpp"

namespace support {

std::string formatOptionLine(std::string_view name, std::string_view valueName,
                             std::string_view help) {
    constexpr std::size_t column = 22;
    std::string option(name);
    if (!valueName.empty()) {
        option.append(" ").append(valueName);
    }
    std::string line = "  " + option;
    line.append(option.size() < column ? column - option.size() : 1, ' ');
    line.append(help).append("\n");
    return line;
}

} // namespace support
