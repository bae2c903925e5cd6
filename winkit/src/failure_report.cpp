#include "winkit/failure_report.hpp"

#include "winkit/wide_text.hpp"

#include <string>

namespace winkit {
namespace {

std::wstring describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& known) {
        return widenUtf8(known.what());
    } catch (...) {
        return L"unknown failure";
    }
}

} // namespace

void reportFailureAndQuit(HWND window, std::exception_ptr failure) noexcept {
    static bool reporting = false;
    if (!reporting) {
        reporting = true;
        try {
            const HWND top = GetAncestor(window, GA_ROOTOWNER);
            const std::wstring title = readWindowText(top != nullptr ? top : window);
            MessageBoxW(nullptr, describe(failure).c_str(), title.c_str(),
                        MB_OK | MB_ICONERROR | MB_TASKMODAL);
        } catch (...) {
            // Out of memory while reporting: end without the box.
        }
    }
    PostQuitMessage(1);
}

} // namespace winkit
