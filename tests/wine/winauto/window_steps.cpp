#include "screen_capture.hpp"
#include "step_helpers.hpp"

namespace winauto {
namespace {

RECT placeInParent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::wstring describe(RECT r) {
    return L"(" + std::to_wstring(r.left) + L", " + std::to_wstring(r.top) + L", " +
           std::to_wstring(r.right - r.left) + L" x " + std::to_wstring(r.bottom - r.top) + L")";
}

} // namespace

void StepRunner::addWindowSteps() {
    steps_[L"title"] = {1, [this](const Arguments& a) {
                            const std::wstring seen = readWindowText(currentWindow());
                            if (seen != a[0]) {
                                fail(L"title is " + quoted(seen));
                            }
                        }};
    steps_[L"topmost"] = {
        0, [this](const Arguments&) {
            if (!(GetWindowLongPtrW(currentWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST)) {
                fail(L"the window is not topmost");
            }
        }};
    steps_[L"borderless"] = {0, [this](const Arguments&) {
                                 constexpr LONG_PTR kFrames =
                                     WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME;
                                 if (GetWindowLongPtrW(currentWindow(), GWL_STYLE) & kFrames) {
                                     fail(L"the window has a border or caption");
                                 }
                             }};
    steps_[L"centred"] = {0, [this](const Arguments&) {
                              RECT place;
                              GetWindowRect(currentWindow(), &place);
                              const int dx =
                                  (place.left + place.right) - GetSystemMetrics(SM_CXSCREEN);
                              const int dy =
                                  (place.top + place.bottom) - GetSystemMetrics(SM_CYSCREEN);
                              if (dx < -2 || dx > 2 || dy < -2 || dy > 2) {
                                  fail(L"the window is at " + describe(place));
                              }
                          }};
    steps_[L"client"] = {2, [this](const Arguments& a) {
                             RECT client;
                             GetClientRect(currentWindow(), &client);
                             if (client.right != std::stoi(a[0]) ||
                                 client.bottom != std::stoi(a[1])) {
                                 fail(L"client area is " + describe(client));
                             }
                         }};
    steps_[L"place"] = {5, [this](const Arguments& a) {
                            const RECT seen = placeInParent(control(a[0]));
                            const RECT wanted{std::stoi(a[1]), std::stoi(a[2]),
                                              std::stoi(a[1]) + std::stoi(a[3]),
                                              std::stoi(a[2]) + std::stoi(a[4])};
                            if (!EqualRect(&seen, &wanted)) {
                                fail(L"control is at " + describe(seen));
                            }
                        }};
    steps_[L"class"] = {2, [this](const Arguments& a) {
                            const std::wstring seen = classOf(control(a[0]));
                            if (CompareStringOrdinal(seen.c_str(), -1, a[1].c_str(), -1, TRUE) !=
                                CSTR_EQUAL) {
                                fail(L"control class is " + seen);
                            }
                        }};
    steps_[L"text"] = {2, [this](const Arguments& a) {
                           const std::wstring seen = readWindowText(control(a[0]));
                           if (seen != a[1]) {
                               fail(L"text is " + quoted(seen));
                           }
                       }};
    // Types as the keyboard would, one character message after the other.
    steps_[L"type"] = {2, [this](const Arguments& a) {
                           const HWND box = control(a[0]);
                           SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""),
                                               SMTO_ABORTIFHUNG, 5000, nullptr);
                           for (wchar_t unit : a[1]) {
                               PostMessageW(box, WM_CHAR, unit, 1);
                           }
                           if (!waitUntil(5, [&] { return readWindowText(box) == a[1]; })) {
                               fail(L"the box shows " + quoted(readWindowText(box)));
                           }
                       }};
    // Posted, not sent: the handler may open a modal message box.
    steps_[L"click"] = {
        1, [this](const Arguments& a) { PostMessageW(control(a[0]), BM_CLICK, 0, 0); }};
    steps_[L"changes"] = {2, [this](const Arguments& a) {
                              const HWND watched = control(a[0]);
                              const RgbImage before = captureWindow(watched);
                              if (!waitUntil(std::stod(a[1]), [&] {
                                      return captureWindow(watched).pixels != before.pixels;
                                  })) {
                                  fail(L"the control looks the same");
                              }
                          }};
    steps_[L"screenshot"] = {1, [this](const Arguments& a) {
                                 const std::filesystem::path file(a[0]);
                                 std::filesystem::create_directories(file.parent_path());
                                 writePng(file, captureWindow(currentWindow()));
                             }};
}

} // namespace winauto
