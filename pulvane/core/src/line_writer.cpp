#include "pulvane/line_writer.hpp"

namespace pulvane {

char* LineWriter::lineSpace(std::size_t size) {
    staged_.resize(size);
    return staged_.data();
}

void LineWriter::commitLines(std::size_t size) {
    const std::string_view lines(staged_.data(), size);
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        writeLine(lines.substr(start, end - start));
    }
}

} // namespace pulvane
