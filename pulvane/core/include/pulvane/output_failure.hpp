#pragma once

#include <exception>
#include <string>

namespace pulvane {

// The platform's description of a failure while writing a file: the message of a file error, or
// the system's text for running out of memory.
std::string describeFailure(const std::exception& failure);

// The output's message for a failed G-code file: the description followed by
// " G代码文件存放路径错误".
std::string describeOutputFailure(const std::exception& failure);

} // namespace pulvane
