// Steps that work the controls as a user would: menus, lists, check boxes, the slider, focus and
// keys, the save dialog, and what the screen shows at a point of a control.
#include "step_helpers.hpp"

#include <commctrl.h>
#include <dlgs.h>

#include <array>
#include <utility>

namespace winauto {
namespace {

// The messages of a drop-down list and of a list box, which say the same in different words.
struct ListMessages {
    UINT findExact, setSelection, getSelection, textLength, text;
    WORD changed;
};

ListMessages listMessagesOf(HWND list) {
    wchar_t name[32] = L"";
    GetClassNameW(list, name, 32);
    if (lstrcmpiW(name, L"ListBox") == 0) {
        return {LB_FINDSTRINGEXACT, LB_SETCURSEL, LB_GETCURSEL,
                LB_GETTEXTLEN,      LB_GETTEXT,   LBN_SELCHANGE};
    }
    return {CB_FINDSTRINGEXACT, CB_SETCURSEL, CB_GETCURSEL,
            CB_GETLBTEXTLEN,    CB_GETLBTEXT, CBN_SELCHANGE};
}

constexpr double kStateWait = 2.0;

constexpr std::array<std::pair<const wchar_t*, WORD>, 4> kKeys{{
    {L"Tab", VK_TAB},
    {L"Enter", VK_RETURN},
    {L"Esc", VK_ESCAPE},
    {L"Space", VK_SPACE},
}};

WORD keyCode(const std::wstring& name) {
    for (const auto& [keyName, code] : kKeys) {
        if (name == keyName) {
            return code;
        }
    }
    fail(L"unknown key " + name + L" (Tab Enter Esc Space)");
}

void postKey(HWND target, WORD key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_SPACE) {
        const wchar_t character = key == VK_RETURN   ? L'\r'
                                  : key == VK_ESCAPE ? L'\x1b'
                                  : key == VK_TAB    ? L'\t'
                                                     : L' ';
        PostMessageW(target, WM_CHAR, character, 1 | (static_cast<LPARAM>(scan) << 16));
    }
    PostMessageW(target, WM_KEYUP, key, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
}

bool sameColour(COLORREF seen, int red, int green, int blue) {
    return GetRValue(seen) == red && GetGValue(seen) == green && GetBValue(seen) == blue;
}

std::wstring describeColour(COLORREF colour) {
    return std::to_wstring(GetRValue(colour)) + L" " + std::to_wstring(GetGValue(colour)) + L" " +
           std::to_wstring(GetBValue(colour));
}

// Reads the screen, where the user sees the control.
COLORREF screenPixel(POINT onScreen) {
    const HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, onScreen.x, onScreen.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

} // namespace

HWND StepRunner::findSaveDialog(const std::wstring& title) const {
    for (HWND window : program_.visibleWindows()) {
        if (classOf(window) == L"#32770" && findFileNameBox(window) != nullptr &&
            readWindowText(window) == title) {
            return window;
        }
    }
    return nullptr;
}

// Types the path into the save dialog's file-name box and presses its OK button.
HWND StepRunner::answerSaveDialog(const std::wstring& title, const std::wstring& path,
                                  double seconds) {
    HWND dialog = nullptr;
    if (!waitUntil(seconds, [&] { return (dialog = findSaveDialog(title)) != nullptr; })) {
        fail(L"no save dialog titled " + winauto::quoted(title));
    }
    SendMessageTimeoutW(findFileNameBox(dialog), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG, 5000, nullptr);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return dialog;
}

void StepRunner::addControlSteps() {
    // A menu choice reaches the window as WM_COMMAND with the item's ID (menus of another
    // process cannot be read under Wine, so the item itself is not looked at).
    steps_[L"menu"] = {1, [this](const Arguments& a) {
                           PostMessageW(currentWindow(), WM_COMMAND, MAKEWPARAM(std::stoi(a[0]), 0),
                                        0);
                       }};
    // Chooses a list entry by its text and tells the window, as the list does; an empty text
    // leaves no entry chosen.
    // A drop-down list or a list box, each with its own messages.
    steps_[L"select"] = {
        2, [this](const Arguments& a) {
            const HWND list = control(a[0]);
            const ListMessages m = listMessagesOf(list);
            const LRESULT index = a[1].empty()
                                      ? CB_ERR
                                      : SendMessageW(list, m.findExact, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(a[1].c_str()));
            if (index == CB_ERR && !a[1].empty()) {
                fail(L"the list has no entry " + winauto::quoted(a[1]));
            }
            SendMessageW(list, m.setSelection, static_cast<WPARAM>(index), 0);
            PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), m.changed),
                         reinterpret_cast<LPARAM>(list));
        }};
    steps_[L"selected"] = {
        2, [this](const Arguments& a) {
            const HWND list = control(a[0]);
            const ListMessages m = listMessagesOf(list);
            const LRESULT index = SendMessageW(list, m.getSelection, 0, 0);
            std::wstring seen;
            if (index != CB_ERR) {
                seen.resize(static_cast<std::size_t>(SendMessageW(list, m.textLength, index, 0)) +
                            1);
                const LRESULT length =
                    SendMessageW(list, m.text, index, reinterpret_cast<LPARAM>(seen.data()));
                seen.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
            }
            if (seen != a[1]) {
                fail(L"the list shows " + winauto::quoted(seen));
            }
        }};
    // These four wait a moment for a state that a posted click is still bringing about.
    const auto expectCheck = [this](const Arguments& a, LRESULT wanted) {
        const HWND box = control(a[0]);
        if (!waitUntil(kStateWait,
                       [&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == wanted; })) {
            fail(wanted == BST_CHECKED ? L"the box is clear" : L"the box is ticked");
        }
    };
    steps_[L"checked"] = {1, [expectCheck](const Arguments& a) { expectCheck(a, BST_CHECKED); }};
    steps_[L"unchecked"] = {1,
                            [expectCheck](const Arguments& a) { expectCheck(a, BST_UNCHECKED); }};
    steps_[L"enabled"] = {
        1, [this](const Arguments& a) {
            const HWND watched = control(a[0]);
            if (!waitUntil(kStateWait, [&] { return IsWindowEnabled(watched) != 0; })) {
                fail(L"the control is disabled");
            }
        }};
    steps_[L"visible"] = {
        1, [this](const Arguments& a) {
            const HWND watched = control(a[0]);
            if (!waitUntil(kStateWait, [&] { return IsWindowVisible(watched) != 0; })) {
                fail(L"the control is hidden");
            }
        }};
    steps_[L"hidden"] = {
        1, [this](const Arguments& a) {
            const HWND watched = control(a[0]);
            if (!waitUntil(kStateWait, [&] { return IsWindowVisible(watched) == 0; })) {
                fail(L"the control is shown");
            }
        }};
    steps_[L"disabled"] = {
        1, [this](const Arguments& a) {
            const HWND watched = control(a[0]);
            if (!waitUntil(kStateWait, [&] { return IsWindowEnabled(watched) == 0; })) {
                fail(L"the control is enabled");
            }
        }};
    steps_[L"wait-enabled"] = {1, [this](const Arguments& a) {
                                   const HWND watched = control(a[0]);
                                   if (!waitUntil(secondsArgument(a, 1, kDefaultTimeout),
                                                  [&] { return IsWindowEnabled(watched) != 0; })) {
                                       fail(L"the control stays disabled");
                                   }
                               }};
    steps_[L"wait-disabled"] = {1, [this](const Arguments& a) {
                                    const HWND watched = control(a[0]);
                                    if (!waitUntil(secondsArgument(a, 1, kDefaultTimeout),
                                                   [&] { return IsWindowEnabled(watched) == 0; })) {
                                        fail(L"the control stays enabled");
                                    }
                                }};
    steps_[L"wait-text"] = {2, [this](const Arguments& a) {
                                const HWND watched = control(a[0]);
                                if (!waitUntil(secondsArgument(a, 2, kDefaultTimeout),
                                               [&] { return readWindowText(watched) == a[1]; })) {
                                    fail(L"the text stays " +
                                         winauto::quoted(readWindowText(watched)));
                                }
                            }};
    // Moves the slider and tells the window, as the slider does when the user lets go.
    steps_[L"slide"] = {2, [this](const Arguments& a) {
                            const HWND slider = control(a[0]);
                            const int value = std::stoi(a[1]);
                            SendMessageW(slider, TBM_SETPOS, TRUE, value);
                            PostMessageW(GetParent(slider), WM_HSCROLL,
                                         MAKEWPARAM(TB_THUMBPOSITION, value),
                                         reinterpret_cast<LPARAM>(slider));
                        }};
    // Gives the control the keyboard focus, as a click into it would.
    steps_[L"focus"] = {1, [this](const Arguments& a) {
                            const HWND target = control(a[0]);
                            const DWORD theirs = GetWindowThreadProcessId(target, nullptr);
                            const DWORD ours = GetCurrentThreadId();
                            AttachThreadInput(ours, theirs, TRUE);
                            SetFocus(target);
                            AttachThreadInput(ours, theirs, FALSE);
                            if (!waitUntil(5, [&] {
                                    GUITHREADINFO info{};
                                    info.cbSize = sizeof(info);
                                    return GetGUIThreadInfo(theirs, &info) &&
                                           info.hwndFocus == target;
                                })) {
                                fail(L"the control did not take the focus");
                            }
                        }};
    // A key pressed while the control has the focus.
    steps_[L"key"] = {2, [this](const Arguments& a) { postKey(control(a[0]), keyCode(a[1])); }};
    // Answers the system's save dialog titled TITLE with a path, as if typed and saved.
    steps_[L"save-as"] = {
        2, [this](const Arguments& a) {
            const HWND dialog =
                answerSaveDialog(a[0], a[1], secondsArgument(a, 2, kDefaultTimeout));
            if (!waitUntil(kDefaultTimeout, [dialog] { return !IsWindow(dialog); })) {
                fail(L"the save dialog stays open");
            }
        }};
    // save-as-asked TITLE PATH [SECONDS]: the same answer, after which the save dialog asks a
    // question (a message box) before it closes; the message steps read and answer it.
    steps_[L"save-as-asked"] = {
        2, [this](const Arguments& a) {
            answerSaveDialog(a[0], a[1], secondsArgument(a, 2, kDefaultTimeout));
            if (!waitUntil(kDefaultTimeout, [this] { return findMessageBox().has_value(); })) {
                fail(L"the save dialog asks nothing");
            }
        }};
    // save-type TITLE TYPE: choose the file type TYPE in the open save dialog, as its list does
    // when the user picks an entry (the dialog takes the type on the second notification).
    steps_[L"save-type"] = {
        2, [this](const Arguments& a) {
            HWND dialog = nullptr;
            if (!waitUntil(kDefaultTimeout,
                           [&] { return (dialog = findSaveDialog(a[0])) != nullptr; })) {
                fail(L"no save dialog titled " + winauto::quoted(a[0]));
            }
            const HWND types = GetDlgItem(dialog, cmb1);
            const LRESULT index = SendMessageW(types, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(a[1].c_str()));
            if (index == CB_ERR) {
                fail(L"the save dialog has no file type " + winauto::quoted(a[1]));
            }
            SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification),
                             reinterpret_cast<LPARAM>(types));
            }
        }};
    // cancel-save TITLE: press Cancel in the open save dialog and wait until it closes.
    steps_[L"cancel-save"] = {
        1, [this](const Arguments& a) {
            const HWND dialog = findSaveDialog(a[0]);
            if (dialog == nullptr) {
                fail(L"no save dialog titled " + winauto::quoted(a[0]));
            }
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            if (!waitUntil(kDefaultTimeout, [dialog] { return !IsWindow(dialog); })) {
                fail(L"the save dialog stays open");
            }
        }};
    steps_[L"no-controls"] = {0, [this](const Arguments&) {
                                  if (GetWindow(currentWindow(), GW_CHILD) != nullptr) {
                                      fail(L"the window holds controls");
                                  }
                              }};
    // pixel ID X Y RED GREEN BLUE [REACH]: the screen shows that colour at (X, Y) of the
    // control's client area, or within REACH pixels of it.
    steps_[L"pixel"] = {
        6, [this](const Arguments& a) {
            const HWND target = control(a[0]);
            POINT centre{std::stoi(a[1]), std::stoi(a[2])};
            ClientToScreen(target, &centre);
            const int red = std::stoi(a[3]);
            const int green = std::stoi(a[4]);
            const int blue = std::stoi(a[5]);
            const int reach = a.size() > 6 ? std::stoi(a[6]) : 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (sameColour(screenPixel({centre.x + dx, centre.y + dy}), red, green, blue)) {
                        return;
                    }
                }
            }
            fail(L"the screen shows " + describeColour(screenPixel(centre)) + L" there");
        }};
}

} // namespace winauto
