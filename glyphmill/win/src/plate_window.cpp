#include "plate_window.hpp"

#include "winkit/child_control.hpp"
#include "winkit/dpi_scaling.hpp"
#include "winkit/song_font.hpp"
#include "winkit/wide_text.hpp"

#include "glyphmill/file_names.hpp"
#include "glyphmill/messages.hpp"
#include "glyphmill/plate_program.hpp"

#include "support/error.hpp"
#include "support/file_replacement.hpp"

#include <commdlg.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace glyphmill::win {
namespace {

using winkit::placeOf;
using winkit::widenUtf8;

constexpr wchar_t kTitle[] = L"铭牌与印章";
// Within the 1024 × 768 of the smallest screens it is used on.
constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 600;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kTextPoints = 1050;
constexpr int kRowHeight = 28;

constexpr RECT kList = placeOf(10, 10, 230, 280);
constexpr RECT kPreview = placeOf(640, 10, 350, 350);
constexpr RECT kStatus = placeOf(640, 370, 350, 220);

// The fields' columns: label, edit, the answer to a bad text.
constexpr RECT fieldRow(int top, int row, int column) {
    constexpr int lefts[] = {250, 330, 466};
    constexpr int widths[] = {76, 132, 170};
    return placeOf(lefts[column], top + row * kRowHeight, widths[column], 22);
}
constexpr int kElementTop = 10;
constexpr int kPlateTop = 260;

std::wstring readText(HWND control) {
    return winkit::readWindowText(control);
}

} // namespace

PlateWindow::PlateWindow(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

PlateWindow::~PlateWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

bool PlateWindow::create() {
    dpi_ = winkit::readScreenDpi();
    menu_ = CreateMenu();
    const HMENU file = CreatePopupMenu();
    const HMENU fresh = CreatePopupMenu();
    AppendMenuW(fresh, MF_STRING, NewRoundSeal, L"圆形公章");
    AppendMenuW(fresh, MF_STRING, NewOvalSeal, L"椭圆章");
    AppendMenuW(fresh, MF_STRING, NewNameplate, L"铭牌");
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(fresh), L"新建");
    AppendMenuW(file, MF_STRING, Open, L"打开...");
    AppendMenuW(file, MF_STRING, Save, L"保存");
    AppendMenuW(file, MF_STRING, SaveAs, L"另存为...");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件");
    AppendMenuW(menu_, MF_STRING, Generate, L"生成G代码");
    if (!createWindowForClient(kTitle, kWindowStyle, 0, SIZE{kClientWidth, kClientHeight}, dpi_,
                               Placement::SystemChosen, nullptr, menu_)) {
        DestroyMenu(menu_);
        return false;
    }
    return true;
}

void PlateWindow::show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
}

LRESULT PlateWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY:
        return onDestroy();
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

LRESULT PlateWindow::onCreate() {
    font_.reset(winkit::createSongFont(kTextPoints, dpi_));
    createControls();
    startDocument(PlateDocument(PlateTemplate::RoundSeal), {});
    return 0;
}

LRESULT PlateWindow::onDestroy() {
    PostQuitMessage(0);
    return 0;
}

LRESULT PlateWindow::onCommand(int controlId, int notification) {
    if (controlId >= ElementEdit && controlId < ElementEdit + kMaxElementFields) {
        if (notification == EN_CHANGE) {
            editElementField(controlId - ElementEdit);
        }
        return 0;
    }
    const int plateRows = static_cast<int>(plateFields().size());
    if (controlId >= PlateEdit && controlId < PlateEdit + plateRows) {
        if (notification == EN_CHANGE) {
            editPlateField(controlId - PlateEdit);
        }
        return 0;
    }
    if (controlId == ElementList) {
        if (notification == LBN_SELCHANGE) {
            showElementFields();
        }
        return 0;
    }
    const int kinds = static_cast<int>(elementForms().size());
    if (controlId >= AddFirst && controlId < AddFirst + kinds) {
        document_.addElement(elementForms()[static_cast<std::size_t>(controlId - AddFirst)].kind);
        fillList(document_.elementCount() - 1);
        updatePreview();
        return 0;
    }
    const std::size_t selected = selectedElement();
    switch (controlId) {
    case Remove:
        if (selected < document_.elementCount() && document_.elementCount() > 1) {
            document_.removeElement(selected);
            fillList(std::min(selected, document_.elementCount() - 1));
            updatePreview();
        }
        break;
    case MoveUp:
    case MoveDown:
        if (selected < document_.elementCount() &&
            document_.moveElement(selected, controlId == MoveUp ? -1 : 1)) {
            fillList(controlId == MoveUp ? selected - 1 : selected + 1);
            updatePreview();
        }
        break;
    case NewRoundSeal:
    case NewOvalSeal:
    case NewNameplate:
        startDocument(PlateDocument(controlId == NewRoundSeal  ? PlateTemplate::RoundSeal
                                    : controlId == NewOvalSeal ? PlateTemplate::OvalSeal
                                                               : PlateTemplate::Nameplate),
                      {});
        break;
    case Open:
        openLayout();
        break;
    case Save:
    case SaveAs:
        saveLayout(controlId == SaveAs || file_.empty());
        break;
    case Generate:
        generateCode();
        break;
    default:
        break;
    }
    return 0;
}

HWND PlateWindow::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style,
                                DWORD exStyle, RECT place, int controlId) {
    return winkit::createChildControl(hwnd_, {windowClass, text, style, exStyle, place, controlId},
                                      dpi_, font_.get());
}

void PlateWindow::createControls() {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    createControl(L"LISTBOX", L"", child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, WS_EX_CLIENTEDGE,
                  kList, ElementList);
    const auto forms = elementForms();
    for (std::size_t k = 0; k < forms.size(); ++k) {
        const std::wstring label = L"添加" + widenUtf8(forms[k].name);
        const int column = static_cast<int>(k % 2);
        const int row = static_cast<int>(k / 2);
        createControl(L"BUTTON", label.c_str(), child | WS_TABSTOP | BS_PUSHBUTTON, 0,
                      placeOf(10 + column * 117, 300 + row * 30, 113, 26),
                      AddFirst + static_cast<int>(k));
    }
    const wchar_t* editing[] = {L"删除", L"上移", L"下移"};
    for (int k = 0; k < 3; ++k) {
        createControl(L"BUTTON", editing[k], child | WS_TABSTOP | BS_PUSHBUTTON, 0,
                      placeOf(10 + k * 78, 430, 74, 26), Remove + k);
    }
    const std::wstring bad = widenUtf8(messages::kBadParameters);
    for (int row = 0; row < kMaxElementFields; ++row) {
        createControl(L"STATIC", L"", child | SS_RIGHT, 0, fieldRow(kElementTop, row, 0),
                      ElementLabel + row);
        createControl(L"EDIT", L"", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                      fieldRow(kElementTop, row, 1), ElementEdit + row);
        createControl(L"STATIC", bad.c_str(), WS_CHILD | SS_LEFT, 0, fieldRow(kElementTop, row, 2),
                      ElementError + row);
    }
    const auto plate = plateFields();
    for (int row = 0; row < static_cast<int>(plate.size()); ++row) {
        const std::wstring label = widenUtf8(plate[static_cast<std::size_t>(row)].label);
        createControl(L"STATIC", label.c_str(), child | SS_RIGHT, 0, fieldRow(kPlateTop, row, 0),
                      PlateLabel + row);
        createControl(L"EDIT", L"", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                      fieldRow(kPlateTop, row, 1), PlateEdit + row);
        createControl(L"STATIC", bad.c_str(), WS_CHILD | SS_LEFT, 0, fieldRow(kPlateTop, row, 2),
                      PlateError + row);
    }
    const auto scaled = [this](RECT place) {
        return RECT{winkit::scaleToDpi(place.left, dpi_), winkit::scaleToDpi(place.top, dpi_),
                    winkit::scaleToDpi(place.right, dpi_), winkit::scaleToDpi(place.bottom, dpi_)};
    };
    preview_.create(hwnd_, scaled(kPreview), Preview);
    createControl(L"STATIC", L"", child | SS_LEFT, 0, kStatus, Status);
}

void PlateWindow::startDocument(PlateDocument document, std::filesystem::path file) {
    document_ = std::move(document);
    file_ = std::move(file);
    fillList(0);
    showPlateFields();
    updatePreview();
}

void PlateWindow::fillList(std::size_t selected) {
    const HWND list = GetDlgItem(hwnd_, ElementList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t k = 0; k < document_.elementCount(); ++k) {
        const std::wstring entry = widenUtf8(document_.describe(k));
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    SendMessageW(list, LB_SETCURSEL, selected, 0);
    showElementFields();
}

std::size_t PlateWindow::selectedElement() const {
    const LRESULT selected = SendDlgItemMessageW(hwnd_, ElementList, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? document_.elementCount() : static_cast<std::size_t>(selected);
}

void PlateWindow::showElementFields() {
    const std::size_t element = selectedElement();
    filling_ = true;
    for (int row = 0; row < kMaxElementFields; ++row) {
        const FormField* field = nullptr;
        if (element < document_.elementCount()) {
            const auto fields = document_.formOf(element).fields;
            if (row < static_cast<int>(fields.size())) {
                field = &fields[static_cast<std::size_t>(row)];
            }
        }
        const int show = field != nullptr ? SW_SHOW : SW_HIDE;
        ShowWindow(GetDlgItem(hwnd_, ElementLabel + row), show);
        ShowWindow(GetDlgItem(hwnd_, ElementEdit + row), show);
        ShowWindow(GetDlgItem(hwnd_, ElementError + row), SW_HIDE);
        SetDlgItemTextW(hwnd_, ElementLabel + row, field ? widenUtf8(field->label).c_str() : L"");
        SetDlgItemTextW(hwnd_, ElementEdit + row,
                        field ? widenUtf8(document_.elementField(element, *field)).c_str() : L"");
    }
    filling_ = false;
}

void PlateWindow::showPlateFields() {
    filling_ = true;
    const auto fields = plateFields();
    for (int row = 0; row < static_cast<int>(fields.size()); ++row) {
        const std::wstring text =
            widenUtf8(document_.plateField(fields[static_cast<std::size_t>(row)]));
        SetDlgItemTextW(hwnd_, PlateEdit + row, text.c_str());
        ShowWindow(GetDlgItem(hwnd_, PlateError + row), SW_HIDE);
    }
    filling_ = false;
}

void PlateWindow::showFieldError(int errorId, bool bad) {
    ShowWindow(GetDlgItem(hwnd_, errorId), bad ? SW_SHOW : SW_HIDE);
}

// A text the field does not take is answered beside it and changes nothing.
void PlateWindow::editElementField(int row) {
    const std::size_t element = selectedElement();
    if (filling_ || element >= document_.elementCount()) {
        return;
    }
    const FormField& field = document_.formOf(element).fields[static_cast<std::size_t>(row)];
    const std::string text = winkit::narrowToUtf8(readText(GetDlgItem(hwnd_, ElementEdit + row)));
    const bool taken = document_.setElementField(element, field, text);
    showFieldError(ElementError + row, !taken);
    if (taken) {
        const std::wstring entry = widenUtf8(document_.describe(element));
        const HWND list = GetDlgItem(hwnd_, ElementList);
        SendMessageW(list, LB_DELETESTRING, element, 0);
        SendMessageW(list, LB_INSERTSTRING, element, reinterpret_cast<LPARAM>(entry.c_str()));
        SendMessageW(list, LB_SETCURSEL, element, 0);
        updatePreview();
    }
}

void PlateWindow::editPlateField(int row) {
    if (filling_) {
        return;
    }
    const FormField& field = plateFields()[static_cast<std::size_t>(row)];
    const std::string text = winkit::narrowToUtf8(readText(GetDlgItem(hwnd_, PlateEdit + row)));
    const bool taken = document_.setPlateField(field, text);
    showFieldError(PlateError + row, !taken);
    if (taken) {
        updatePreview();
    }
}

std::filesystem::path PlateWindow::layoutFolder() const {
    return file_.empty() ? programFolder_ : file_.parent_path();
}

// The preview shows the first program; the status says how many there are, or why there is none.
void PlateWindow::updatePreview() {
    std::wstring status;
    try {
        const PlateLayout layout = readPlateLayout(document_.toJson(), layoutFolder());
        const PlateBuild build =
            buildPlatePrograms(layout, programFolder_ / kFontFileName,
                               [](const std::filesystem::path& font, std::u32string_view wanted) {
                                   return openGlyphSource(font, wanted);
                               });
        if (build.outcome == GenerateOutcome::Written) {
            const PlateProgram& first = build.programs.front();
            std::vector<ProgramMove> moves{
                first.points.empty()
                    ? ProgramMove{}
                    : ProgramMove{first.points.front().x, first.points.front().y, false}};
            const std::vector<ProgramMove> planned = planEngravingMoves(first.points);
            moves.insert(moves.end(), planned.begin(), planned.end());
            status = std::to_wstring(build.programs.size()) + L" 个程序，第一个有 " +
                     std::to_wstring(planned.size() + 2) + L" 行";
            preview_.showMoves(std::move(moves));
        } else {
            status = widenUtf8(build.message);
            preview_.showMoves({});
        }
    } catch (const support::Error& error) {
        status = widenUtf8(messages::kBadParameters) + L"：" + widenUtf8(error.what());
        preview_.showMoves({});
    }
    SetDlgItemTextW(hwnd_, Status, status.c_str());
}

namespace {

// The system's file dialog, a name typed without extension taking the default one; empty when
// cancelled.
std::filesystem::path askForFile(HWND owner, bool saving, const wchar_t* title,
                                 const wchar_t* filter, const wchar_t* extension) {
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    request.lpstrTitle = title;
    request.lpstrDefExt = extension;
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                    (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = saving ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    return chosen ? std::filesystem::path(path.data()) : std::filesystem::path();
}

constexpr wchar_t kLayoutFilter[] = L"布局文件(*.json)\0*.json\0";
constexpr wchar_t kProgramFilter[] = L"G代码(*.nc)\0*.nc\0";

} // namespace

void PlateWindow::openLayout() {
    const std::filesystem::path file = askForFile(hwnd_, false, L"打开", kLayoutFilter, L"json");
    if (file.empty()) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        showNotice(L"无法读取布局文件：" + widenUtf8(support::pathText(file)));
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        startDocument(PlateDocument::fromJson(text), file);
    } catch (const support::Error& error) {
        showNotice(widenUtf8(support::pathText(file) + ": " + error.what()));
    }
}

void PlateWindow::saveLayout(bool askForName) {
    std::filesystem::path file = file_;
    if (askForName) {
        file = askForFile(hwnd_, true, L"另存为", kLayoutFilter, L"json");
        if (file.empty()) {
            return;
        }
    }
    try {
        support::replaceFile(file, document_.toJson());
        file_ = file;
        updatePreview();
    } catch (const support::Error&) {
        showNotice(L"无法写入布局文件：" + widenUtf8(support::pathText(file)));
    }
}

void PlateWindow::generateCode() {
    PlateLayout layout;
    try {
        layout = readPlateLayout(document_.toJson(), layoutFolder());
    } catch (const support::Error& error) {
        showNotice(widenUtf8(std::string(messages::kBadParameters) + "：" + error.what()));
        return;
    }
    const std::filesystem::path output =
        askForFile(hwnd_, true, L"生成G代码", kProgramFilter, L"nc");
    if (output.empty()) {
        return;
    }
    PlateBuild build =
        buildPlatePrograms(layout, programFolder_ / kFontFileName,
                           [](const std::filesystem::path& font, std::u32string_view wanted) {
                               return openGlyphSource(font, wanted);
                           });
    if (build.outcome != GenerateOutcome::Written) {
        showNotice(widenUtf8(build.message));
        return;
    }
    showNotice(widenUtf8(savePlatePrograms(std::move(build), layout, output, {}).message));
}

void PlateWindow::showNotice(const std::wstring& text) {
    MessageBoxW(hwnd_, text.c_str(), widenUtf8(messages::kTitle).c_str(), MB_OK);
}

} // namespace glyphmill::win
