#include "step_helpers.hpp"

#include <array>
#include <utility>

namespace winauto {
namespace {

constexpr std::array<std::pair<int, const wchar_t*>, 7> kButtons{{{IDOK, L"OK"},
                                                                  {IDCANCEL, L"Cancel"},
                                                                  {IDABORT, L"Abort"},
                                                                  {IDRETRY, L"Retry"},
                                                                  {IDIGNORE, L"Ignore"},
                                                                  {IDYES, L"Yes"},
                                                                  {IDNO, L"No"}}};

struct BoxContent {
    std::wstring text;
    bool hasIcon = false;
};

BOOL CALLBACK readBoxChild(HWND child, LPARAM context) {
    auto* content = reinterpret_cast<BoxContent*>(context);
    if (classOf(child) != L"Static" && classOf(child) != L"STATIC") {
        return TRUE;
    }
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        content->hasIcon = content->hasIcon ||
                           (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
    } else {
        const std::wstring text = readWindowText(child);
        if (text.size() > content->text.size()) {
            content->text = text;
        }
    }
    return TRUE;
}

BoxContent readBox(HWND box) {
    BoxContent content;
    EnumChildWindows(box, &readBoxChild, reinterpret_cast<LPARAM>(&content));
    return content;
}

int buttonId(const std::wstring& name) {
    for (const auto& [id, buttonName] : kButtons) {
        if (name == buttonName) {
            return id;
        }
    }
    fail(L"unknown button " + name);
}

} // namespace

void StepRunner::addMessageBoxSteps() {
    // message TITLE TEXT [SECONDS]: a message box without icon shows exactly that text;
    // message-starts TITLE TEXT [SECONDS]: its text starts with TEXT.
    const auto expectMessage = [this](const Arguments& a, bool whole) {
        std::optional<HWND> box;
        if (!waitUntil(secondsArgument(a, 2, kDefaultTimeout),
                       [&] { return (box = findMessageBox()).has_value(); })) {
            fail(L"no message box appeared");
        }
        messageBox_ = *box;
        const std::wstring title = readWindowText(messageBox_);
        const BoxContent content = readBox(messageBox_);
        if (title != a[0]) {
            fail(L"message box titled " + quoted(title) + L" says " + quoted(content.text));
        }
        if (whole ? content.text != a[1] : !content.text.starts_with(a[1])) {
            fail(L"message box says " + quoted(content.text));
        }
        if (content.hasIcon) {
            fail(L"message box shows an icon");
        }
    };
    steps_[L"message"] = {2, [expectMessage](const Arguments& a) { expectMessage(a, true); }};
    steps_[L"message-starts"] = {2,
                                 [expectMessage](const Arguments& a) { expectMessage(a, false); }};
    steps_[L"no-message"] = {0, [this](const Arguments& a) {
                                 if (waitUntil(secondsArgument(a, 0, 1.0),
                                               [&] { return findMessageBox().has_value(); })) {
                                     fail(L"a message box says " +
                                          quoted(readBox(*findMessageBox()).text));
                                 }
                             }};
    steps_[L"buttons"] = {1, [this](const Arguments& a) {
                              if (messageBox_ == nullptr) {
                                  fail(L"no message box (use the step message first)");
                              }
                              std::wstring seen;
                              for (const auto& [id, name] : kButtons) {
                                  const HWND button = GetDlgItem(messageBox_, id);
                                  if (button != nullptr && IsWindowVisible(button)) {
                                      seen += seen.empty() ? name : std::wstring(L" ") + name;
                                  }
                              }
                              std::wstring wanted;
                              for (const std::wstring& name : a) {
                                  wanted += wanted.empty() ? name : L" " + name;
                              }
                              if (seen != wanted) {
                                  fail(L"the message box has the buttons " + seen);
                              }
                          }};
    steps_[L"answer"] = {1, [this](const Arguments& a) {
                             if (messageBox_ == nullptr || !IsWindow(messageBox_)) {
                                 fail(L"no message box is open");
                             }
                             const HWND button = GetDlgItem(messageBox_, buttonId(a[0]));
                             if (button == nullptr) {
                                 fail(L"the message box has no button " + a[0]);
                             }
                             PostMessageW(button, BM_CLICK, 0, 0);
                             const HWND box = std::exchange(messageBox_, nullptr);
                             if (!waitUntil(5, [box] { return !IsWindow(box); })) {
                                 fail(L"the message box stays open");
                             }
                         }};
}

} // namespace winauto
