// Ends its own process in the middle of writing a replacement of the file named by
// FILE_REPLACEMENT_CHILD_TARGET, with exit status 7: the file replacement tests start it to see
// that a process ended while writing leaves the old file alone.
#include "support/file_replacement.hpp"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main() {
    const wchar_t* target = _wgetenv(L"FILE_REPLACEMENT_CHILD_TARGET");
    if (target == nullptr) {
        return 2;
    }
    support::FileReplacement file{std::filesystem::path(target)};
    file.write(std::string(100'000, 'x'));
    TerminateProcess(GetCurrentProcess(), 7);
    return 1;
}
