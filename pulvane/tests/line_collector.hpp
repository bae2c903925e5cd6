#pragma once

#include "pulvane/line_writer.hpp"

#include <string>
#include <string_view>
#include <vector>

// Keeps the lines an emitter writes, for looking at them one by one.
struct LineCollector : pulvane::LineWriter {
    std::vector<std::string> lines;
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
};
