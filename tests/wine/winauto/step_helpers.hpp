/*
 * Small helpers shared by the step definitions: turning a failure into a StepFailure, reading an
 * optional seconds argument, polling against a deadline, and reading window classes and parts of
 * dialogs.
 */
#pragma once

#include "step_runner.hpp"
#include "text_convert.hpp"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace winauto {

// The number of seconds a step waits when the script gives none.
inline constexpr double kDefaultTimeout = 10.0;

[[noreturn]] inline void fail(const std::wstring& what) {
    throw StepFailure(toUtf8(what));
}

inline double secondsArgument(const std::vector<std::wstring>& arguments, std::size_t index,
                              double fallback) {
    // std::stod throws on a non-number, and run reports that error against the step.
    return index < arguments.size() ? std::stod(arguments[index]) : fallback;
}

// Polls until the condition holds or the time is up; true when it held.
inline bool waitUntil(double seconds, const std::function<bool()>& condition) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    // The condition is checked before the deadline, so it runs at least once even with 0 seconds.
    // It is then polled every 50 ms.
    for (;;) {
        if (condition()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

inline std::wstring classOf(HWND window) {
    wchar_t name[256] = {};
    // Class names longer than 255 characters are cut short.
    GetClassNameW(window, name, 256);
    return name;
}

// The file-name box of the system's save dialog, in either of its forms.
inline HWND findFileNameBox(HWND dialog) {
    constexpr int kFileNameEdit = 0x480;  // edt1
    constexpr int kFileNameCombo = 0x47c; // cmb13
    if (const HWND edit = GetDlgItem(dialog, kFileNameEdit)) {
        return edit;
    }
    if (const HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
        return combo;
    }
    return nullptr;
}

inline std::wstring quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

} // namespace winauto
