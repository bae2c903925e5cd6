#pragma once

#include "support/error.hpp"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command lines read their options from one table each: the parser and the usage text follow
// the rows, so that a new option is one row.
namespace support {

template <class Target> struct OptionRow {
    std::string name;      // "--height", "-o"
    std::string valueName; // "MM", "FILE"; empty for a flag, which takes no value
    std::string help;      // its meaning in the usage text, with its default
    // Takes the option's value into the target (an empty text for a flag); a bad value fails with
    // an Error of kind InvalidArgument that names it.
    std::function<void(Target&, const std::string&)> apply;
};

// One line of an option list: the option and its value in a column of 22, then the meaning.
std::string formatOptionLine(std::string_view name, std::string_view valueName,
                             std::string_view help);

// The option list of a usage text, a line per row.
template <class Target> std::string listOptions(std::span<const OptionRow<Target>> rows) {
    std::string text;
    for (const OptionRow<Target>& row : rows) {
        text += formatOptionLine(row.name, row.valueName, row.help);
    }
    return text;
}

// Reads the arguments (without the program name) into the target: an argument that names a row
// applies it, with the argument after it as its value where the row takes one; every other
// argument goes to `positional`, which refuses what it does not take. Returns the names of the
// options given, in their order. An option without its value fails with an Error of kind
// InvalidArgument: "NAME needs a value".
template <class Target>
std::vector<std::string>
readOptions(std::span<const OptionRow<Target>> rows, const std::vector<std::string>& arguments,
            Target& target, const std::function<void(Target&, const std::string&)>& positional) {
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const OptionRow<Target>* row = nullptr;
        for (const OptionRow<Target>& candidate : rows) {
            if (candidate.name == argument) {
                row = &candidate;
                break;
            }
        }
        if (row == nullptr) {
            positional(target, argument);
            continue;
        }
        if (row->valueName.empty()) {
            row->apply(target, "");
        } else if (i + 1 < arguments.size()) {
            row->apply(target, arguments[++i]);
        } else {
            throw Error(ErrorKind::InvalidArgument, argument + " needs a value");
        }
        given.push_back(row->name);
    }
    return given;
}

} // namespace support
