/*
 * Registers the script steps that check and answer the message boxes of the program under test.
 * expectMessage waits for a box through findMessageBox and records it in messageBox_. It then
 * compares the box's title and text, and identifies its icon by drawing each system icon on the
 * box's background and comparing that drawing with a screen capture. The buttons and answer steps
 * work only on the box that a message step recorded. The answer step clears that record once the
 * box closes, so each new box needs its own message step first.
 */
#include "screen_capture.hpp"
#include "step_helpers.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace winauto {
namespace {

// Button IDs paired with the names that scripts use. This order also fixes the order in which the
// buttons step lists what it sees, so a Yes/No box reads "Yes No".
constexpr std::array<std::pair<int, const wchar_t*>, 7> kButtons{{{IDOK, L"OK"},
                                                                  {IDCANCEL, L"Cancel"},
                                                                  {IDABORT, L"Abort"},
                                                                  {IDRETRY, L"Retry"},
                                                                  {IDIGNORE, L"Ignore"},
                                                                  {IDYES, L"Yes"},
                                                                  {IDNO, L"No"}}};

// What readBox gathers from one box: the longest non-icon static text, and the visible icon
// control, which stays null when there is none.
struct BoxContent {
    std::wstring text;
    HWND icon = nullptr;
};

// The system icons by their resource numbers (IDI_INFORMATION and the others).
constexpr std::array<std::pair<const wchar_t*, WORD>, 4> kIcons{{
    {L"information", 32516},
    {L"warning", 32515},
    {L"error", 32513},
    {L"question", 32514},
}};

// EnumChildWindows calls this for each descendant of the box. It always returns TRUE, so the whole
// tree is visited, and a later qualifying icon control replaces an earlier one.
BOOL CALLBACK readBoxChild(HWND child, LPARAM context) {
    auto* content = reinterpret_cast<BoxContent*>(context);
    // The class name is compared in both spellings. Every other class, such as buttons, is
    // skipped.
    if (classOf(child) != L"Static" && classOf(child) != L"STATIC") {
        return TRUE;
    }
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        // An icon control counts only when it is visible and holds an icon. A hidden or empty
        // control leaves icon null, and the box then reads as "none".
        if (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
            content->icon = child;
        }
    } else {
        const std::wstring text = readWindowText(child);
        // The longest text wins, so a short label beside the message does not replace it. On a tie
        // the first text found is kept.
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

// The system icon drawn the way the box shows it, on the background the box shows around it.
RgbImage drawSystemIcon(WORD which, const RgbImage& shown) {
    // The drawing has the same size as the capture, so likeness can compare the two byte by byte.
    RgbImage drawn;
    drawn.width = shown.width;
    drawn.height = shown.height;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = shown.width;
    // A negative height makes the rows top-down, matching the row order of the capture.
    format.bmiHeader.biHeight = -shown.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    // The capture's top-left pixel is used as the background colour that the icon is drawn over.
    const HBRUSH background =
        CreateSolidBrush(RGB(shown.pixels[0], shown.pixels[1], shown.pixels[2]));
    const RECT all{0, 0, shown.width, shown.height};
    FillRect(memory, &all, background);
    DrawIconEx(memory, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(which)), shown.width, shown.height,
               0, nullptr, DI_NORMAL);
    // GdiFlush finishes the drawing before the DIB bits are read directly.
    GdiFlush();
    const auto* source = static_cast<const std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(shown.width) * shown.height;
    drawn.pixels.resize(count * 3);
    // The DIB holds 4 bytes per pixel in blue, green, red order. Each pixel is copied as 3 bytes
    // in red, green, blue order, the RgbImage layout.
    for (std::size_t i = 0; i < count; ++i) {
        drawn.pixels[i * 3] = source[i * 4 + 2];
        drawn.pixels[i * 3 + 1] = source[i * 4 + 1];
        drawn.pixels[i * 3 + 2] = source[i * 4];
    }
    SelectObject(memory, previous);
    DeleteObject(background);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return drawn;
}

// Returns the fraction of bytes (colour channels, not pixels) that differ by at most 16; for
// example, 900 close bytes out of 1000 give 0.9. An empty a gives 0. b must be at least as long as
// a.
double likeness(const RgbImage& a, const RgbImage& b) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        same += std::abs(int{a.pixels[i]} - int{b.pixels[i]}) <= 16 ? 1 : 0;
    }
    return a.pixels.empty() ? 0 : static_cast<double>(same) / a.pixels.size();
}

// Which system icon the box shows: the one whose drawing looks most like what the screen shows.
std::wstring identifyIcon(HWND icon) {
    if (icon == nullptr) {
        return L"none";
    }
    const RgbImage shown = captureWindow(icon);
    if (shown.pixels.empty()) {
        return L"none";
    }
    // The starting bar of 0.9 means a drawing must match more than 90% of the channels to be
    // chosen. Each of the four icons is tried and the best one above the bar wins; if none exceeds
    // it, the result is "unknown".
    std::wstring best = L"unknown";
    double bestLikeness = 0.9;
    for (const auto& [name, which] : kIcons) {
        const double seen = likeness(shown, drawSystemIcon(which, shown));
        if (seen > bestLikeness) {
            bestLikeness = seen;
            best = name;
        }
    }
    return best;
}

int buttonId(const std::wstring& name) {
    for (const auto& [id, buttonName] : kButtons) {
        if (name == buttonName) {
            return id;
        }
    }
    // fail never returns, so no value is needed after the loop.
    fail(L"unknown button " + name);
}

} // namespace

void StepRunner::addMessageBoxSteps() {
    // message TITLE TEXT [SECONDS]: a message box without icon shows exactly that text;
    // message-starts TITLE TEXT [SECONDS]: its text starts with TEXT;
    // message-icon ICON TITLE TEXT [SECONDS]: a box with that icon shows exactly that text.
    // message-icon-ends ICON TITLE TEXT [SECONDS]: the same, the text ending with TEXT.
    enum class Match { Whole, Start, End };
    // Arguments: a[0] is the title, a[1] the expected text, and an optional a[2] the seconds to
    // wait for the box (kDefaultTimeout otherwise).
    const auto expectMessage = [this](const Arguments& a, Match match, const std::wstring& icon) {
        std::optional<HWND> box;
        if (!waitUntil(secondsArgument(a, 2, kDefaultTimeout),
                       [&] { return (box = findMessageBox()).has_value(); })) {
            fail(L"no message box appeared");
        }
        // Recorded here for the later buttons and answer steps.
        messageBox_ = *box;
        const std::wstring title = readWindowText(messageBox_);
        const BoxContent content = readBox(messageBox_);
        if (title != a[0]) {
            fail(L"message box titled " + quoted(title) + L" says " + quoted(content.text));
        }
        // Whole needs equality, Start a prefix and End a suffix. For example, the text "Save
        // changes to a.txt?" passes Start with "Save changes" and End with "a.txt?".
        const bool matches = match == Match::Whole   ? content.text == a[1]
                             : match == Match::Start ? content.text.starts_with(a[1])
                                                     : content.text.ends_with(a[1]);
        if (!matches) {
            fail(L"message box says " + quoted(content.text));
        }
        // A box that has just opened may not have painted its icon yet.
        std::wstring shown;
        // The result of waitUntil is ignored; shown holds the last identification and is checked
        // below. For the plain message steps the expected icon is "none", which is reached at once
        // when the box has no icon control.
        waitUntil(kDefaultTimeout, [&] { return (shown = identifyIcon(content.icon)) == icon; });
        if (shown != icon) {
            fail(L"message box shows the icon " + shown);
        }
    };
    steps_[L"message"] = {
        2, [expectMessage](const Arguments& a) { expectMessage(a, Match::Whole, L"none"); }};
    steps_[L"message-starts"] = {
        2, [expectMessage](const Arguments& a) { expectMessage(a, Match::Start, L"none"); }};
    // The icon name is the first argument. Dropping it moves the title, the text and the optional
    // seconds back to the positions that expectMessage reads. The minimum of 3 covers icon, title
    // and text.
    steps_[L"message-icon"] = {3, [expectMessage](const Arguments& a) {
                                   const Arguments rest(a.begin() + 1, a.end());
                                   expectMessage(rest, Match::Whole, a[0]);
                               }};
    steps_[L"message-icon-ends"] = {3, [expectMessage](const Arguments& a) {
                                        const Arguments rest(a.begin() + 1, a.end());
                                        expectMessage(rest, Match::End, a[0]);
                                    }};
    // Passes only when no box appears within the optional seconds argument (1 by default), so a
    // passing run always takes that long.
    steps_[L"no-message"] = {0, [this](const Arguments& a) {
                                 if (waitUntil(secondsArgument(a, 0, 1.0),
                                               [&] { return findMessageBox().has_value(); })) {
                                     fail(L"a message box says " +
                                          quoted(readBox(*findMessageBox()).text));
                                 }
                             }};
    // The minimum of one argument means this step cannot check for a box that has no buttons.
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
                              // The joined strings are compared, so the expected names must be
                              // given in kButtons order.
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
                             // Posting, rather than sending, returns at once instead of waiting
                             // for the box to handle the click. The click's effect is then
                             // observed by polling IsWindow.
                             PostMessageW(button, BM_CLICK, 0, 0);
                             // messageBox_ is cleared before the wait, so any later answer needs a
                             // new message step even if this box stays open.
                             const HWND box = std::exchange(messageBox_, nullptr);
                             // Waits at most 5 seconds for the box to close.
                             if (!waitUntil(5, [box] { return !IsWindow(box); })) {
                                 fail(L"the message box stays open");
                             }
                         }};
}

} // namespace winauto
