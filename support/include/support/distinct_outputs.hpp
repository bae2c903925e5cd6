#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// One file a command line asks for, with the option that names it ("-o", "--svg").
struct NamedOutput {
    std::string option;
    std::filesystem::path path; // "-" is standard output
};

// Refuses two outputs that are one file, before anything is written: the second would silently
// replace the first. The files themselves are compared, so a link, a hard link or another
// spelling of the same path counts; standard output named twice counts too. Throws Error of kind
// InvalidArgument naming both options and the file.
void checkDistinctOutputs(const std::vector<NamedOutput>& outputs);

} // namespace support
