#pragma once

#include "support/text_codec.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

// Files of the tests that run commands on real files, and the fonts they read.

// A GBK font text from lines joined with CR LF.
inline std::string gbkFont(std::initializer_list<std::u32string> lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += support::encodeGbk(line) + "\r\n";
    }
    return bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// An empty folder of the running test's own, under the system's temporary folder.
inline std::filesystem::path makeTestFolder(const std::string& prefix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
