#include "glyphmill/messages.hpp"

#include "glyphmill/file_names.hpp"
#include "glyphmill/stroke_table.hpp"
#include "support/file_replacement.hpp"
#include "support/text_codec.hpp"

namespace glyphmill::messages {
namespace {

std::string pointLimit() {
    return "笔画点超过" + std::to_string(StrokeTable::kCapacity) + "个";
}

std::string nameCharacter(std::size_t place, char32_t character) {
    return "第" + std::to_string(place) + "个字符“" +
           support::encodeUtf8(std::u32string(1, character)) + "”";
}

} // namespace

std::string fontUnreadable(const std::filesystem::path& fontFile) {
    return kFontUnreadable + support::pathText(fontFile);
}

std::string fontFailure(const std::filesystem::path& fontFile, const support::Error& error) {
    if (error.kind() == support::ErrorKind::InvalidArgument) {
        return fontUnreadable(fontFile) + "（" + error.what() + "）";
    }
    return fontUnreadable(fontFile);
}

std::string outputUnwritable(const std::filesystem::path& outputFile) {
    return kOutputUnwritable + support::pathText(outputFile);
}

std::string pictureUnwritable(const std::filesystem::path& pictureFile) {
    return kPictureUnwritable + support::pathText(pictureFile);
}

std::string noCharacterHeight(const std::filesystem::path& fontFile) {
    return kNoCharacterHeight + support::pathText(fontFile);
}

std::string generated() {
    return std::string("G代码生成完毕，输出到文件所在目录下的") + kOutputFileName + "!";
}

std::string generatedTo(const std::string& destination) {
    return "G代码生成完毕，输出到" + destination + "!";
}

std::string tooManyPoints() {
    return "该汉字的" + pointLimit() + "，不能生成G代码";
}

std::string characterMissing(std::size_t place, char32_t character) {
    return "字库中没有" + nameCharacter(place, character) + "，不能生成G代码";
}

std::string characterTooManyPoints(std::size_t place, char32_t character) {
    return nameCharacter(place, character) + "的" + pointLimit() + "，不能生成G代码";
}

std::string characterOverflow(std::size_t place, char32_t character) {
    return nameCharacter(place, character) + "的坐标超出范围，不能生成G代码";
}

} // namespace glyphmill::messages

namespace glyphmill::messages {

std::string characterEmpty(std::size_t place, char32_t character) {
    return "字库中" + nameCharacter(place, character) + "没有可雕刻的笔画，不能生成G代码";
}

std::string characterTooFine(std::size_t place, char32_t character, std::size_t limit) {
    return nameCharacter(place, character) + "的轮廓按此公差要超过" + std::to_string(limit) +
           "个点，不能生成G代码";
}

std::string familyMissing(const std::string& family) {
    return kFamilyMissing + family;
}

std::string heightCollapses() {
    return std::string(kBadParameters) + "：字高太小，所有坐标都落在同一点上";
}

std::string textTooLong(std::uint64_t lines) {
    return "文字太长：G代码将有" + std::to_string(lines) + "行，超过2147483646行，不能生成G代码";
}

} // namespace glyphmill::messages
