/*
 * Starts one program as a child process, tracks it by its process handle, and lists its visible
 * top-level windows. launch first ends any earlier program, and the destructor ends whatever is
 * still running.
 */
#include "program_under_test.hpp"

#include <filesystem>
#include <stdexcept>

namespace winauto {
namespace {

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

// EnumWindows callback. It keeps the visible windows owned by the tracked process, in enumeration
// order, and never stops early.
BOOL CALLBACK collectWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found.push_back(window);
    }
    return TRUE;
}

} // namespace

ProgramUnderTest::~ProgramUnderTest() {
    end();
}

void ProgramUnderTest::launch(const std::wstring& executable) {
    end();
    const std::filesystem::path path(executable);
    const std::wstring folder = path.parent_path().wstring();
    // The path is quoted so that a folder with spaces stays one argument. CreateProcessW needs a
    // writable buffer, hence data() of a local string.
    std::wstring commandLine = L"\"" + path.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Taken just before the start, so timing that counts from launch includes process start-up.
    launchTime_ = std::chrono::steady_clock::now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_)) {
        // Cleared so that running and end treat a failed launch as no program.
        process_ = {};
        throw std::runtime_error("cannot start the program (error " +
                                 std::to_string(GetLastError()) + ")");
    }
}

bool ProgramUnderTest::running() const {
    return process_.hProcess != nullptr &&
           WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramUnderTest::waitForExit(std::chrono::milliseconds timeout) const {
    // With no program, this reports true at once.
    return process_.hProcess == nullptr ||
           WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) ==
               WAIT_OBJECT_0;
}

std::vector<HWND> ProgramUnderTest::visibleWindows() const {
    WindowSearch search{process_.dwProcessId, {}};
    EnumWindows(&collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ProgramUnderTest::end() {
    if (process_.hProcess == nullptr) {
        return;
    }
    if (running()) {
        // The program is killed with exit code 1 and given up to 5 seconds to finish before its
        // handles are closed.
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
}

} // namespace winauto
