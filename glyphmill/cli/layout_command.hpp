#pragma once

#include "cli_options.hpp"

#include "glyphmill/generate_result.hpp"

#include <filesystem>
#include <string>

namespace glyphmill::cli {

// `--layout FILE`: reads the layout file (its own values overridden by --font, --depth, --safe,
// --feed, --dialect and --line-numbers), builds its programs and writes them: to -o FILE (output.nc
// beside the program by default), or, one per serial number, to FILE's name with "-" and the number
// before its extension (plate-0001.nc); --svg likewise. Every file is checked before the first is
// written. The result's message is the completion message or what went wrong; its outcome BadValue
// for a refused layout file or command. `programName` is the comment of a dialect's program number.
GenerateResult runLayoutCommand(const Options& options, const std::filesystem::path& folder,
                                const std::string& programName);

} // namespace glyphmill::cli
