#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace winauto {

// The program the script drives. The driver ends it, by its own process handle, if the script
// leaves it running.
class ProgramUnderTest {
  public:
    ProgramUnderTest() = default;
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest();

    // Starts the program in its own folder, so that it finds the files beside it.
    void launch(const std::wstring& executable);
    bool running() const;
    bool waitForExit(std::chrono::milliseconds timeout) const;
    std::chrono::steady_clock::time_point launchTime() const { return launchTime_; }

    // The visible top-level windows of the program, message boxes included.
    std::vector<HWND> visibleWindows() const;

  private:
    void end();

    PROCESS_INFORMATION process_{};
    std::chrono::steady_clock::time_point launchTime_;
};

} // namespace winauto
