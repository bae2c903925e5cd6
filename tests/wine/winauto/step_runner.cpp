/*
 * Holds the table of script steps and runs a parsed script through it. The constructor fills
 * steps_ from each add*Steps group. run looks up each step by name, checks its minimum argument
 * count and calls it. Steps share state through members: program_, the current window window_,
 * messageBox_, and mark_, the time that the elapsed and report steps measure from.
 */
#include "step_runner.hpp"

#include "step_helpers.hpp"

#include <cstdio>

namespace winauto {
using Clock = std::chrono::steady_clock;

// A later group overwrites an earlier entry that has the same name.
StepRunner::StepRunner() {
    addProgramSteps();
    addWindowSteps();
    addMessageBoxSteps();
    addFileSteps();
    addControlSteps();
}

StepRunner::~StepRunner() {
    // Each handle held in lockedFiles_ is closed here.
    for (const auto& [path, file] : lockedFiles_) {
        CloseHandle(file);
    }
}

void StepRunner::run(const std::vector<Step>& steps) {
    // Steps run in order, and the first failure ends the run.
    for (const Step& step : steps) {
        const auto found = steps_.find(step.name);
        try {
            if (found == steps_.end()) {
                fail(L"unknown step");
            }
            // Only a minimum is checked. Extra arguments are passed on, which is how the optional
            // seconds arguments reach their steps.
            if (step.arguments.size() < found->second.first) {
                fail(L"too few arguments");
            }
            found->second.second(step.arguments);
        } catch (const std::exception& failure) {
            throw StepFailure("line " + std::to_string(step.lineNumber) + " (" + toUtf8(step.name) +
                              "): " + failure.what());
        }
    }
}

HWND StepRunner::currentWindow() const {
    // IsWindow catches a window that has closed since the window step found it.
    if (window_ == nullptr || !IsWindow(window_)) {
        fail(L"no current window (use the step window first)");
    }
    return window_;
}

namespace {

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK matchControl(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ControlSearch*>(context);
    if (GetDlgCtrlID(child) == search->id) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// A control of the current window, or of one of its child windows (the labels of a picture).
HWND StepRunner::control(const std::wstring& id) const {
    // std::stoi throws on a non-numeric ID. A direct child is looked up first.
    ControlSearch search{std::stoi(id), GetDlgItem(currentWindow(), std::stoi(id))};
    if (search.found == nullptr) {
        // EnumChildWindows also reaches grandchildren, which GetDlgItem does not; matchControl
        // stops at the first match.
        EnumChildWindows(currentWindow(), &matchControl, reinterpret_cast<LPARAM>(&search));
    }
    const HWND found = search.found;
    if (found == nullptr) {
        fail(L"the window has no control with ID " + id);
    }
    return found;
}

HWND StepRunner::findWindowOfClass(const std::wstring& className) const {
    // Returns the first visible window of exactly this class, in EnumWindows order, or null if
    // there is none.
    for (HWND window : program_.visibleWindows()) {
        if (classOf(window) == className) {
            return window;
        }
    }
    return nullptr;
}

// A dialog of the system's dialog class that is not a save dialog (which can ask a question of
// its own while it stays open).
std::optional<HWND> StepRunner::findMessageBox() const {
    for (HWND window : program_.visibleWindows()) {
        // "#32770" is the system dialog class. A dialog that has a file-name box is a save dialog
        // and is skipped.
        if (classOf(window) == L"#32770" && findFileNameBox(window) == nullptr) {
            return window;
        }
    }
    return std::nullopt;
}

void StepRunner::addProgramSteps() {
    steps_[L"launch"] = {1, [this](const Arguments& a) {
                             program_.launch(a[0]);
                             // The mark starts at launch, so an elapsed step right after launch
                             // measures from process start.
                             mark_ = program_.launchTime();
                             // A new program makes the old window and message box invalid.
                             window_ = nullptr;
                             messageBox_ = nullptr;
                         }};
    steps_[L"window"] = {1, [this](const Arguments& a) {
                             HWND found = nullptr;
                             const bool seen =
                                 waitUntil(secondsArgument(a, 1, kDefaultTimeout), [&] {
                                     found = findWindowOfClass(a[0]);
                                     return found != nullptr;
                                 });
                             if (!seen) {
                                 // The failure message lists the classes of the windows that are
                                 // open.
                                 std::wstring open;
                                 for (HWND window : program_.visibleWindows()) {
                                     open += L" " + classOf(window);
                                 }
                                 fail(L"no visible window of class " + a[0] + L"; open:" + open);
                             }
                             window_ = found;
                         }};
    steps_[L"gone"] = {1, [this](const Arguments& a) {
                           if (!waitUntil(secondsArgument(a, 1, kDefaultTimeout),
                                          [&] { return findWindowOfClass(a[0]) == nullptr; })) {
                               fail(L"a window of class " + a[0] + L" is still open");
                           }
                       }};
    steps_[L"mark"] = {0, [this](const Arguments&) { mark_ = Clock::now(); }};
    // Passes when the seconds since the mark lie between a[0] and a[1], both bounds included; for
    // example, "elapsed 0.5 2" passes at 1.2 s.
    steps_[L"elapsed"] = {2, [this](const Arguments& a) {
                              const double seconds =
                                  std::chrono::duration<double>(Clock::now() - mark_).count();
                              if (seconds < std::stod(a[0]) || seconds > std::stod(a[1])) {
                                  fail(L"elapsed " + std::to_wstring(seconds) + L" s");
                              }
                          }};
    // report LABEL: prints "LABEL SECONDS", the seconds since the mark, for timing scripts.
    steps_[L"report"] = {1, [this](const Arguments& a) {
                             const double seconds =
                                 std::chrono::duration<double>(Clock::now() - mark_).count();
                             std::printf("%s %.3f\n", toUtf8(a[0]).c_str(), seconds);
                             // Flushed so the line appears at once even when stdout is a pipe.
                             std::fflush(stdout);
                         }};
    steps_[L"running"] = {0, [this](const Arguments&) {
                              if (!program_.running()) {
                                  fail(L"the program has ended");
                              }
                          }};
    steps_[L"exits"] = {0, [this](const Arguments& a) {
                            const double seconds = secondsArgument(a, 0, kDefaultTimeout);
                            // The seconds are converted to whole milliseconds, so 2.5 becomes
                            // 2500.
                            if (!program_.waitForExit(std::chrono::milliseconds(
                                    static_cast<long long>(seconds * 1000)))) {
                                fail(L"the program is still running");
                            }
                        }};
    steps_[L"close"] = {
        0, [this](const Arguments&) { PostMessageW(currentWindow(), WM_CLOSE, 0, 0); }};
    steps_[L"wait"] = {1, [](const Arguments& a) {
                           // The argument is in milliseconds.
                           std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(a[0])));
                       }};
}

} // namespace winauto
