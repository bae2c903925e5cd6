#pragma once

#include <string_view>

// The texts pulvane shows its user, in UTF-8; the window and the command line show the same ones.
namespace pulvane::messages {

// Message-box titles.
inline constexpr std::string_view noticeTitle = "提示";
inline constexpr std::string_view errorNoticeTitle = "错误提示";

// The tool-path run's checks and its one message for any failure after them.
inline constexpr std::string_view grooveMissing = "“槽型”不能为空。";
inline constexpr std::string_view cutterTooLarge = "刀具的刃径直径不能大于齿槽弧直径。";
inline constexpr std::string_view allowanceTooLarge = "更换刃径小的刀具，或减少粗加工余量。";
inline constexpr std::string_view parametersIncorrect = "参数不正确，请重新输入";

// Writing the G-code file.
inline constexpr std::string_view processingStatus = "正在处理中......";
inline constexpr std::string_view finishedStatus = "G代码处理完成";
inline constexpr std::string_view finishedMessage = "G代码处理完成。";
inline constexpr std::string_view pathErrorSuffix = " G代码文件存放路径错误";
inline constexpr std::string_view quitWhileProcessing = "G代码正在处理中，是否退出？";

// Jobs refused before the file is opened: their layered passes would never reach the depth, or
// they ask for a roughing pass that the last tool-path run did not compute.
inline constexpr std::string_view layerDepthNotPositive = "分层深度必须大于0。";
inline constexpr std::string_view layerDepthTooSmall = "分层深度太小，无法逐层切到齿宽。";
inline constexpr std::string_view roughingPathMissing =
    "没有粗加工刀具路径：请勾选“带轮轮齿精加工”后重新生成刀具路径。";

// A pulley with fewer teeth than its belt's standard lists: written all the same, with this
// warning and the smallest count after it.
inline constexpr std::string_view fewerTeethThanListed = "齿数少于该槽型的最少齿数";

// A printed pulley's parts that do not fit it.
inline constexpr std::string_view flangeTooSmall = "挡边直径必须大于外圆直径。";
inline constexpr std::string_view hubTooSmall = "轮毂直径必须大于内孔直径。";
inline constexpr std::string_view setScrewTooWide = "紧定螺钉孔直径不能大于轮毂高度。";

} // namespace pulvane::messages
