#pragma once

namespace glyphmill::messages {

// Texts the user sees, UTF-8. Every message box of glyphmill carries the title kTitle.
inline constexpr const char* kTitle = "提示";
inline constexpr const char* kEnterCharacter = "请输入一个汉字";
inline constexpr const char* kOnlyOneCharacter = "只可输入一个汉字，请重新输入！";
inline constexpr const char* kCannotGenerate = "不能生成G代码，请检查是否输入有误";
inline constexpr const char* kGenerated = "G代码生成完毕，输出到文件所在目录下的output.nc!";
inline constexpr const char* kConfirmExit = "确认要退出本软件吗？";

// Failures that stop the command; each is followed by the file's path or the detail.
inline constexpr const char* kFontUnreadable = "无法读取字库文件：";
inline constexpr const char* kOutputUnwritable = "无法写入G代码文件：";
inline constexpr const char* kTooManyPoints = "该汉字的笔画点超过100个，不能生成G代码";
inline constexpr const char* kCoordinateOverflow = "该汉字的坐标超出范围，不能生成G代码";

} // namespace glyphmill::messages
