#pragma once

#include "program_under_test.hpp"
#include "step_script.hpp"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace winauto {

// A step whose expectation was not met; the message says what was seen.
class StepFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs a script's steps in order against one program under test. Window steps act on the
// current window, which the step `window` chooses; message-box steps on the box that `message`
// found. The steps and their arguments are listed in README.md beside this driver.
class StepRunner {
  public:
    StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;
    ~StepRunner();

    // Runs every step; the first failure stops the run and is rethrown with its line. After the
    // step readonly found that read-only files can still be written here (Wine running as root
    // passes the attribute by), a failure is reported as skipped instead.
    void run(const std::vector<Step>& steps);

  private:
    using Arguments = std::vector<std::wstring>;
    using Handler = std::function<void(const Arguments&)>;

    void addProgramSteps();
    void addWindowSteps();
    void addMessageBoxSteps();
    void addFileSteps();
    void addControlSteps();

    HWND currentWindow() const;
    HWND control(const std::wstring& id) const;
    HWND findWindowOfClass(const std::wstring& className) const;
    std::optional<HWND> findMessageBox() const;
    HWND findSaveDialog(const std::wstring& title) const;
    HWND answerSaveDialog(const std::wstring& title, const std::wstring& path, double seconds);

    std::map<std::wstring, std::pair<std::size_t, Handler>> steps_;
    ProgramUnderTest program_;
    HWND window_ = nullptr;
    HWND messageBox_ = nullptr;
    std::chrono::steady_clock::time_point mark_;
    std::map<std::filesystem::path, std::optional<std::string>> keptFiles_;
    std::map<std::filesystem::path, HANDLE> lockedFiles_;
};

} // namespace winauto
