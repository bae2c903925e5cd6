#include "main_window.hpp"

#include "about_window.hpp"
#include "help_window.hpp"
#include "job_field_controls.hpp"
#include "output_dialog.hpp"
#include "product_title.hpp"
#include "song_font.hpp"

#include "pulvane/groove_catalogue.hpp"
#include "pulvane/job_values.hpp"
#include "pulvane/messages.hpp"
#include "support/error.hpp"
#include "winkit/message_pump.hpp"
#include "winkit/wide_text.hpp"

#include <commctrl.h>

namespace pulvane::win {
namespace {

constexpr int kClientWidth = 822;
constexpr int kClientHeight = 722;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Thrown through a pass when the program is to end while it draws.
struct RunAbandoned {};

} // namespace

// Draws a run's passes into the preview, animated: every StepsPerYield segments the user
// interface runs, so the slider, the fields and the menu stay live.
class PreviewRun : public RunObserver {
  public:
    explicit PreviewRun(MainWindow& window) : window_(window) {}

    void beginRun() override {
        window_.enableControl(MainWindow::Command1, false);
        window_.enableControl(MainWindow::Command2, false);
    }
    // The fields stay live during a run: each pass is scaled from what they show now.
    void readExtentTexts(PreviewExtentTexts& texts) override {
        texts = selectPreviewExtentTexts(window_.readFields());
    }
    void startPreview(std::string_view scaleText) override {
        window_.preview_.clear(winkit::widenUtf8(scaleText));
    }
    void drawPath(std::span<const PathPoint> points, PreviewColour colour, float scale) override {
        window_.preview_.drawPass(points, colour, scale, window_.stepsPerYield_, [this] {
            if (!winkit::pumpPendingMessages(window_.hwnd_) || window_.exitRequested_) {
                throw RunAbandoned{};
            }
        });
    }
    void fillBody(PixelPosition start, PreviewColour colour) override {
        window_.preview_.fillBody(start, colour, colour);
    }

  private:
    MainWindow& window_;
};

MainWindow::~MainWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool MainWindow::create() {
    dpi_ = readScreenDpi();
    return createWindowForClient(kProductTitle, kWindowStyle, 0, SIZE{kClientWidth, kClientHeight},
                                 dpi_, Placement::SystemChosen, nullptr, createMenuBar());
}

void MainWindow::show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    SetFocus(preview_.window());
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_HSCROLL:
        return onSlider();
    case WM_CTLCOLORSTATIC:
        if (const LRESULT brush =
                onControlColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
            return brush;
        }
        return defaultHandling(message, wParam, lParam);
    case WM_CLOSE:
        return onClose();
    case WM_DESTROY:
        return onDestroy();
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT MainWindow::onCreate() {
    font_.reset(createSongFont(dpi_));
    readOnlyBrush_.reset(CreateSolidBrush(GetSysColor(COLOR_INACTIVEBORDER)));
    createControls();
    loadFields();
    return 0;
}

// Window load: the catalogue's names in list order, "HTD-5M" chosen, the displays computed.
void MainWindow::loadFields() {
    const HWND list = GetDlgItem(hwnd_, mxValue);
    for (std::string_view name : grooveNames) {
        SendMessageW(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(winkit::widenUtf8(name).c_str()));
    }
    SendMessageW(list, CB_SETCURSEL, defaultGrooveIndex, 0);
    refreshDisplays();
    onSlider();
}

LRESULT MainWindow::onCommand(int id, int notification) {
    switch (id) {
    case csValue:
        if (notification == EN_CHANGE) {
            refreshOutsideDiameter();
        }
        break;
    case mxValue:
        if (notification == CBN_KILLFOCUS) {
            refreshDisplays();
        }
        break;
    case sfjjgValue:
        if (notification == BN_CLICKED) {
            followFinishingBox();
        }
        break;
    case Command1:
        if (notification == BN_CLICKED) {
            runToolPath();
        }
        break;
    case Command2:
        if (notification == BN_CLICKED) {
            openOutputDialog();
        }
        break;
    case exitCommand:
        exitProgram();
        break;
    case helpme:
        openHelpWindow();
        break;
    case aboutme:
        openAboutWindow();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT MainWindow::onSlider() {
    const auto value = SendMessageW(GetDlgItem(hwnd_, HScroll1), TBM_GETPOS, 0, 0);
    stepsPerYield_ = computeStepsPerYield(static_cast<int>(value));
    return 0;
}

// The two computed displays are locked and grey.
LRESULT MainWindow::onControlColour(HWND control, HDC dc) {
    const int id = GetDlgCtrlID(control);
    if (id != wyrValue && id != ccrValue) {
        return 0;
    }
    SetBkColor(dc, GetSysColor(COLOR_INACTIVEBORDER));
    return reinterpret_cast<LRESULT>(readOnlyBrush_.get());
}

LRESULT MainWindow::onClose() {
    exitProgram();
    return 0;
}

LRESULT MainWindow::onDestroy() {
    PostQuitMessage(0);
    return 0;
}

void MainWindow::refreshOutsideDiameter() {
    JobFields fields = readFields();
    pulvane::refreshOutsideDiameter(fields);
    setFieldText(wyrValue, fields.outsideDiameter);
}

void MainWindow::refreshDisplays() {
    JobFields fields = readFields();
    pulvane::refreshOutsideDiameter(fields);
    pulvane::refreshGrooveArcDiameter(fields);
    setFieldText(wyrValue, fields.outsideDiameter);
    setFieldText(ccrValue, fields.grooveArcDiameter);
}

void MainWindow::followFinishingBox() {
    const bool ticked =
        SendMessageW(GetDlgItem(hwnd_, sfjjgValue), BM_GETCHECK, 0, 0) == BST_CHECKED;
    enableControl(cjgylValue, ticked);
}

// "生成刀具路径": the core checks and computes; the window draws what it hands over and shows the
// outcome. Ending the program while a pass draws ends the run first.
void MainWindow::runToolPath() {
    if (running_) {
        return;
    }
    running_ = true;
    PreviewRun observer(*this);
    RunOutcome outcome = RunOutcome::InputError;
    try {
        outcome = pulvane::runToolPath(readFields(), preview_.surface(), paths_, observer);
    } catch (const RunAbandoned&) {
        running_ = false;
        DestroyWindow(hwnd_);
        return;
    }
    running_ = false;
    reportRunOutcome(outcome);
}

void MainWindow::reportRunOutcome(RunOutcome outcome) {
    const std::string_view message = describeRunOutcome(outcome);
    switch (outcome) {
    case RunOutcome::Completed:
        enableControl(Command1, true);
        enableControl(Command2, true);
        break;
    case RunOutcome::GrooveMissing:
        showMessage(message, messages::errorNoticeTitle, MB_ICONINFORMATION);
        SetFocus(GetDlgItem(hwnd_, mxValue));
        break;
    case RunOutcome::CutterTooLarge:
    case RunOutcome::AllowanceTooLarge:
        showMessage(message, messages::errorNoticeTitle, MB_ICONINFORMATION);
        SetFocus(GetDlgItem(hwnd_, drValue));
        break;
    case RunOutcome::InputError:
    case RunOutcome::OutOfMemory:
        showMessage(message, messages::noticeTitle, MB_ICONWARNING);
        enableControl(Command1, true);
        break;
    }
}

// The dialog works with the contours of the last complete run and the job values of the fields
// as they are now. A field that does not convert keeps the dialog closed.
void MainWindow::openOutputDialog() {
    PulleyParameters job;
    try {
        job = readPulleyParameters(readFields());
    } catch (const support::Error&) {
        showMessage(messages::parametersIncorrect, messages::noticeTitle, MB_ICONWARNING);
        return;
    }
    OutputDialog dialog(job, paths_);
    if (dialog.create(hwnd_)) {
        winkit::runModal(dialog.window(), hwnd_);
    }
}

void MainWindow::openHelpWindow() {
    HelpWindow help;
    if (help.create(hwnd_)) {
        winkit::runModal(help.window(), hwnd_);
    }
}

void MainWindow::openAboutWindow() {
    AboutWindow about;
    if (about.create(hwnd_)) {
        winkit::runModal(about.window(), hwnd_);
    }
}

// Ends the program at once, without a question; a drawing run ends first, at its next yield.
void MainWindow::exitProgram() {
    if (running_) {
        exitRequested_ = true;
        return;
    }
    DestroyWindow(hwnd_);
}

JobFields MainWindow::readFields() const {
    JobFields fields;
    const LRESULT selected = SendMessageW(GetDlgItem(hwnd_, mxValue), CB_GETCURSEL, 0, 0);
    fields.grooveIndex = selected == CB_ERR ? -1 : static_cast<int>(selected);
    for (const JobFieldControl& c : kJobFieldControls) {
        fields.*c.text = winkit::narrowToUtf8(fieldText(c.id));
    }
    fields.finishing =
        SendMessageW(GetDlgItem(hwnd_, sfjjgValue), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return fields;
}

std::wstring MainWindow::fieldText(int controlId) const {
    return winkit::readWindowText(GetDlgItem(hwnd_, controlId));
}

void MainWindow::setFieldText(int controlId, const std::string& utf8) {
    const std::wstring text = winkit::widenUtf8(utf8);
    if (fieldText(controlId) != text) {
        SetDlgItemTextW(hwnd_, controlId, text.c_str());
    }
}

void MainWindow::enableControl(int controlId, bool enabled) {
    EnableWindow(GetDlgItem(hwnd_, controlId), enabled ? TRUE : FALSE);
}

void MainWindow::showMessage(std::string_view text, std::string_view title, UINT icon) {
    MessageBoxW(hwnd_, winkit::widenUtf8(text).c_str(), winkit::widenUtf8(title).c_str(),
                MB_OK | icon);
}

} // namespace pulvane::win
