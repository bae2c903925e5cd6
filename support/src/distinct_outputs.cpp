#include "support/distinct_outputs.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <algorithm>
#include <cwctype>

namespace support {
namespace {

namespace fs = std::filesystem;

// Where a path leads once every link along it is followed, also when the file it leads to does
// not exist yet (a dangling link names the file that writing through it would create).
fs::path resolveTarget(fs::path path) {
    std::error_code error;
    path = fs::absolute(path, error);
    // Chains of links end within the system's own limit (40 on Linux, 63 on Windows).
    for (int link = 0; link < 64 && fs::is_symlink(fs::symlink_status(path, error)); ++link) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

bool sameSpelling(const fs::path& a, const fs::path& b) {
#ifdef _WIN32
    // Windows' file names ignore case.
    const auto lower = [](fs::path::string_type text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
        return text;
    };
    return lower(a.native()) == lower(b.native());
#else
    return a == b;
#endif
}

bool sameFile(const fs::path& a, const fs::path& b) {
    const bool aOut = namesStandardOutput(a);
    const bool bOut = namesStandardOutput(b);
    if (aOut || bOut) {
        return aOut && bOut;
    }
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        const bool equivalent = fs::equivalent(a, b, error);
        if (!error) {
            return equivalent;
        }
    }
    return sameSpelling(resolveTarget(a), resolveTarget(b));
}

} // namespace

void checkDistinctOutputs(const std::vector<NamedOutput>& outputs) {
    for (std::size_t second = 1; second < outputs.size(); ++second) {
        for (std::size_t first = 0; first < second; ++first) {
            if (sameFile(outputs[first].path, outputs[second].path)) {
                throw Error(ErrorKind::InvalidArgument,
                            outputs[first].option + " and " + outputs[second].option +
                                " name the same file: " +
                                (namesStandardOutput(outputs[second].path)
                                     ? std::string("standard output")
                                     : pathText(outputs[second].path)));
            }
        }
    }
}

} // namespace support
