#pragma once

#include <map>
#include <string>
#include <vector>

namespace winauto {

// One line of a driver script: the step's name and its arguments.
struct Step {
    int lineNumber = 0;
    std::wstring name;
    std::vector<std::wstring> arguments;
};

// Reads a UTF-8 script. A line holds a step name and its arguments separated by blanks; an
// argument in double quotes may hold blanks and the escapes \" \\ \r \n \t; ${name} is replaced by
// the value given for name. Blank lines and lines starting with # are skipped.
// Fails with std::runtime_error naming the line for an unclosed quote or an unknown ${name}.
std::vector<Step> readScript(const std::string& utf8Text,
                             const std::map<std::wstring, std::wstring>& variables);

} // namespace winauto
