#pragma once

#include "plate_preview.hpp"

#include "glyphmill/plate_document.hpp"

#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"

#include <filesystem>
#include <string>

namespace glyphmill::win {

// The plate and seal window: a layout's elements, the selected element's fields, the plate's
// fields and a preview of the program, redrawn as fields change; layout files opened and saved,
// the program written through the save dialog.
//
// Control IDs, stable for automation and assistive tools:
//   2001 the element list; 2010.. add buttons, one per kind of element, in the kinds' order;
//   2020 删除, 2021 上移, 2022 下移
//   3001+i, 3101+i, 3201+i the selected element's i-th field: label, edit, "参数不正确，请重新输入"
//   4001+i, 4101+i, 4201+i the plate's i-th field, likewise
//   5001 the preview, 5002 what the layout makes or why it makes nothing
// Menu commands: 6001..6003 新建 圆形公章, 椭圆章, 铭牌; 6010 打开; 6011 保存; 6012 另存为;
// 6020 生成G代码.
class PlateWindow : public winkit::BaseWindow<PlateWindow> {
  public:
    static constexpr const wchar_t* kClassName = L"GlyphmillPlateWindow";

    enum ControlId : int {
        ElementList = 2001,
        AddFirst = 2010,
        Remove = 2020,
        MoveUp = 2021,
        MoveDown = 2022,
        ElementLabel = 3001,
        ElementEdit = 3101,
        ElementError = 3201,
        PlateLabel = 4001,
        PlateEdit = 4101,
        PlateError = 4201,
        Preview = 5001,
        Status = 5002,
        NewRoundSeal = 6001,
        NewOvalSeal = 6002,
        NewNameplate = 6003,
        Open = 6010,
        Save = 6011,
        SaveAs = 6012,
        Generate = 6020,
    };
    static constexpr int kMaxElementFields = 8;

    explicit PlateWindow(std::filesystem::path programFolder);
    ~PlateWindow();

    bool create();
    void show(int showCommand);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onCommand(int controlId, int notification);
    LRESULT onDestroy();

    void createControls();
    HWND createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle,
                       RECT place, int controlId);
    void startDocument(PlateDocument document, std::filesystem::path file);
    void fillList(std::size_t selected);
    std::size_t selectedElement() const;
    void showElementFields();
    void showPlateFields();
    void editElementField(int row);
    void editPlateField(int row);
    void showFieldError(int errorId, bool bad);
    void updatePreview();
    void openLayout();
    void saveLayout(bool askForName);
    void generateCode();
    std::filesystem::path layoutFolder() const;
    void showNotice(const std::wstring& text);

    std::filesystem::path programFolder_;
    std::filesystem::path file_; // the layout file, empty until saved or opened
    PlateDocument document_;
    PlatePreview preview_;
    bool filling_ = false; // fields being filled by the window itself, not typed
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    winkit::GdiObject<HFONT> font_;
    HMENU menu_ = nullptr;
};

} // namespace glyphmill::win
