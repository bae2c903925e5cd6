#include "support/program_arguments.hpp"

#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>

#include <cwchar>

namespace support {

std::vector<std::string> readProgramArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const int length = static_cast<int>(wcslen(wide[i]));
        const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], length,
                                             nullptr, 0, nullptr, nullptr);
        if (size == 0 && length != 0) {
            arguments.emplace_back("\xFF");
            continue;
        }
        std::string utf8(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], length, utf8.data(), size,
                            nullptr, nullptr);
        arguments.push_back(std::move(utf8));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace support
