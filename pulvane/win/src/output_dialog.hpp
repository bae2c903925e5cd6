#pragma once

#include "pulvane/geometry_file.hpp"
#include "pulvane/job_file.hpp"
#include "pulvane/job_values.hpp"
#include "pulvane/progress.hpp"
#include "pulvane/tool_path_run.hpp"
#include "support/gcode_dialect.hpp"
#include "winkit/base_window.hpp"
#include "winkit/gdi_object.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pulvane::win {

// "G代码处理": writes the job's G-code file, chosen through the system's save dialog, with the job
// values the main window had when the dialog opened and the contours of its last complete run, in
// the dialect of the file type chosen there (the original one until a type is chosen); the DXF
// and STL types (or a path ending in .dxf or .stl) get the run's drawing or body instead.
//
// Control IDs, stable for automation:
//   1001 Command1  "浏览文件夹"          1002 ncFile    path of the output file
//   1003 Command2  "确  定", the run      1004 Command3  "关 闭"
//   1005 Label1    "内孔G代码："         1006 lksfValue check box, write the bore
//   1007 ts        state of the run      1008 gstaitc   the G-code line being written
class OutputDialog : public winkit::BaseWindow<OutputDialog> {
  public:
    static constexpr const wchar_t* kClassName = L"PulvaneOutputDialog";

    enum ControlId : int {
        Command1 = 1001,
        ncFile = 1002,
        Command2 = 1003,
        Command3 = 1004,
        Label1 = 1005,
        lksfValue = 1006,
        ts = 1007,
        gstaitc = 1008,
    };

    // The paths are the main window's, which outlives the dialog.
    OutputDialog(const PulleyParameters& job, const ToolPaths& paths);
    ~OutputDialog();

    // Creates the dialog, hidden, centred on the screen, owned by the main window.
    bool create(HWND owner);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate();
    LRESULT onCommand(int id, int notification);
    LRESULT onControlColour(HWND control, HDC dc);

    void createControls();
    void browse();
    void writeFile();
    void writeCode(const std::filesystem::path& target, bool includeBore);
    void writeGeometry(const std::filesystem::path& target, GeometryKind kind, bool includeBore);
    void askAndClose();
    void requestClose();
    void finishRun();
    void reportFinished();
    Progress showLine(std::string_view line);
    void showMessage(std::string_view text, UINT style);

    PulleyParameters job_;
    const ToolPaths& paths_;
    JobContours contours_;
    const support::GcodeDialect* dialect_ = &support::classicDialect();
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    winkit::GdiObject<HFONT> font_;
    winkit::GdiObject<HBRUSH> labelBrush_;
    winkit::GdiObject<HBRUSH> statusBrush_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
    std::string lastLine_;
    std::chrono::steady_clock::time_point lastShown_{};
};

} // namespace pulvane::win
