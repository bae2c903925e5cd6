#pragma once

#include "support/error.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace glyphmill::messages {

// Texts the user sees, UTF-8. Every message box of glyphmill carries the title kTitle.
inline constexpr const char* kTitle = "提示";
inline constexpr const char* kEnterCharacter = "请输入一个汉字";
inline constexpr const char* kOnlyOneCharacter = "只可输入一个汉字，请重新输入！";
inline constexpr const char* kCannotGenerate = "不能生成G代码，请检查是否输入有误";
inline constexpr const char* kConfirmExit = "确认要退出本软件吗？";
std::string generated();
// The same for a program written somewhere else (a file named on the command line, standard
// output).
std::string generatedTo(const std::string& destination);

// Failures that stop the command; each is followed by the file's path or the detail.
inline constexpr const char* kFontUnreadable = "无法读取字库文件：";
inline constexpr const char* kOutputUnwritable = "无法写入G代码文件：";
std::string fontUnreadable(const std::filesystem::path& fontFile);
// The message of a font that failed: unreadable, or refused (not a regular file, too large, a line
// too long), which the error's message explains.
std::string fontFailure(const std::filesystem::path& fontFile, const support::Error& error);
std::string outputUnwritable(const std::filesystem::path& outputFile);
// An installed font family that is not there (never replaced by another).
inline constexpr const char* kFamilyMissing = "没有安装字体：";
std::string familyMissing(const std::string& family);
inline constexpr const char* kPictureUnwritable = "无法写入图片文件：";
std::string pictureUnwritable(const std::filesystem::path& pictureFile);
inline constexpr const char* kCoordinateOverflow = "该汉字的坐标超出范围，不能生成G代码";
std::string tooManyPoints();

// A line of text: the characters are named with their place in the text, counted from 1.
inline constexpr const char* kEnterText = "请输入要雕刻的文字";
inline constexpr const char* kNoCharacterHeight = "字库文件中没有字符高度（*0 行后的第一个数）：";
std::string noCharacterHeight(const std::filesystem::path& fontFile);
std::string characterMissing(std::size_t place, char32_t character);
std::string characterTooManyPoints(std::size_t place, char32_t character);
std::string characterOverflow(std::size_t place, char32_t character);
std::string characterEmpty(std::size_t place, char32_t character);
// An outline that the tolerance would cut into more than `limit` points.
std::string characterTooFine(std::size_t place, char32_t character, std::size_t limit);
// Values that make no sound program.
inline constexpr const char* kBadParameters = "参数不正确，请重新输入";
std::string heightCollapses();
std::string textTooLong(std::uint64_t lines);

} // namespace glyphmill::messages
